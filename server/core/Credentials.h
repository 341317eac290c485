#pragma once
// What the store accepts as a new user ID or password. Anything else could
// not be found again by the scans, or could never chat under its name.
#include <string_view>

namespace credentials {

// 1 to 18 bytes, no control byte, no "：" at a character boundary.
bool IsAcceptableId(std::string_view id);

// 1 to 18 bytes, no control byte.
bool IsAcceptablePassword(std::string_view password);

} // namespace credentials
