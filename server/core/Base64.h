#pragma once
// Standard base64 without padding, the form of the salt and hash in a PHC
// string.
#include <optional>
#include <string>
#include <string_view>

namespace base64 {

std::string Encode(std::string_view bytes);

// Nothing unless text is the exact encoding of some bytes: no padding, no
// foreign character, no stray bits in the last character.
std::optional<std::string> Decode(std::string_view text);

} // namespace base64
