/*
 * Both checks share one rule on length and control bytes; an ID must also be free of the
 * separator, which a password may contain.
 */
#include "server/core/Credentials.h"

#include "protocol/Cp932.h"
#include "protocol/Protocol.h"

#include <algorithm>

namespace credentials {

namespace {

bool IsStorableValue(std::string_view value)
{
    // Taken as unsigned, since a CP932 byte from 0x80 up would be negative as a signed char and
    // count as control.
    auto isControl = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
    return !value.empty() && value.size() <= protocol::kMaxCredentialBytes &&
           std::ranges::none_of(value, isControl);
}

} // namespace

bool IsAcceptableId(std::string_view id)
{
    return IsStorableValue(id) &&
           cp932::FindOnBoundary(id, protocol::Separator()) == std::string_view::npos;
}

bool IsAcceptablePassword(std::string_view password) { return IsStorableValue(password); }

} // namespace credentials
