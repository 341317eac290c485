/*
 * Converts between SPhcString and its text form. Parse works from the front, each Take helper
 * shortening the view only when it succeeds, then splits the rest at '$' and decodes both halves.
 * IsAllowed decides last, on the decoded lengths. Encode writes the fields in the same order
 * without checking them.
 */
#include "server/core/PhcString.h"

#include "server/core/Base64.h"

#include <charconv>

namespace {

constexpr std::string_view kPrefix = "$argon2id$v=19$m=";
constexpr std::size_t kMinSaltBytes = 8;
constexpr std::size_t kMinHashBytes = 4;
constexpr std::uint32_t kMaxLanes = 0xFFFFFF;

bool TakeLiteral(std::string_view& text, std::string_view literal)
{
    if (!text.starts_with(literal))
        return false;
    text.remove_prefix(literal.size());
    return true;
}

// Takes "<number><end>" off the front of text.
bool TakeNumber(std::string_view& text, char end, std::uint32_t& value)
{
    const char* last = text.data() + text.size();
    auto [next, ec] = std::from_chars(text.data(), last, value);
    // The test against last must precede *next, because digits that run to the end of the text
    // leave no character to read. A number too big for 32 bits is reported in ec.
    if (ec != std::errc() || next == text.data() || next == last || *next != end)
        return false;
    text.remove_prefix(static_cast<std::size_t>(next - text.data()) + 1);
    return true;
}

bool IsAllowed(const SPhcString& phc)
{
    const SHashCost& c = phc.cost;
    // Each lane needs 8 KiB: with p=4, m=31 gives 31 / 8 = 3 and fails, while m=32 gives 4 and
    // passes.
    return c.nPasses >= 1 && c.nLanes >= 1 && c.nLanes <= kMaxLanes &&
           c.nMemoryKiB / 8 >= c.nLanes && phc.salt.size() >= kMinSaltBytes &&
           phc.hash.size() >= kMinHashBytes;
}

} // namespace

std::string SPhcString::Encode() const
{
    return std::string(kPrefix) + std::to_string(cost.nMemoryKiB) + ",t=" +
           std::to_string(cost.nPasses) + ",p=" + std::to_string(cost.nLanes) + "$" +
           base64::Encode(salt) + "$" + base64::Encode(hash);
}

std::optional<SPhcString> SPhcString::Parse(std::string_view text)
{
    SPhcString phc;
    const bool bCost = TakeLiteral(text, kPrefix) && TakeNumber(text, ',', phc.cost.nMemoryKiB) &&
                       TakeLiteral(text, "t=") && TakeNumber(text, ',', phc.cost.nPasses) &&
                       TakeLiteral(text, "p=") && TakeNumber(text, '$', phc.cost.nLanes);
    const std::size_t split = text.find('$');
    if (!bCost || split == std::string_view::npos)
        return std::nullopt;
    auto salt = base64::Decode(text.substr(0, split));
    auto hash = base64::Decode(text.substr(split + 1));
    if (!salt || !hash)
        return std::nullopt;
    phc.salt = std::move(*salt);
    phc.hash = std::move(*hash);
    return IsAllowed(phc) ? std::optional(std::move(phc)) : std::nullopt;
}
