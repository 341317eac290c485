/*
 * Both directions push bits into the low end of an accumulator and take whole groups from the top
 * of the unused ones, which nBits counts. Older bits stay above them and are masked away or
 * shifted out.
 */
#include "server/core/Base64.h"

#include <cstdint>

namespace base64 {

namespace {

constexpr std::string_view kDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitValue(char c)
{
    const std::size_t n = kDigits.find(c);
    return n == std::string_view::npos ? -1 : static_cast<int>(n);
}

} // namespace

std::string Encode(std::string_view bytes)
{
    std::string out;
    std::uint32_t acc = 0;
    int nBits = 0;
    for (unsigned char c : bytes) {
        acc = (acc << 8) | c;
        nBits += 8;
        while (nBits >= 6) {
            nBits -= 6;
            out += kDigits[(acc >> nBits) & 0x3F];
        }
    }
    // Fills the last digit with zeros on the right: "M" (0x4D) gives 19, 'T', then the bits 01
    // become 010000, 'Q'.
    if (nBits > 0)
        out += kDigits[(acc << (6 - nBits)) & 0x3F];
    return out;
}

std::optional<std::string> Decode(std::string_view text)
{
    std::string out;
    std::uint32_t acc = 0;
    int nBits = 0;
    for (char c : text) {
        const int value = DigitValue(c);
        if (value < 0)
            return std::nullopt;
        acc = (acc << 6) | static_cast<std::uint32_t>(value);
        nBits += 6;
        // "TQ" brings 12 bits: the first 8 are 'M' and the 4 left must be zero, so "TR" is
        // refused.
        if (nBits >= 8) {
            nBits -= 8;
            out += static_cast<char>((acc >> nBits) & 0xFF);
        }
    }
    // Six bits left over, or any bit set past the last byte, encode nothing.
    if (nBits > 4 || (acc & ((1u << nBits) - 1)) != 0)
        return std::nullopt;
    return out;
}

} // namespace base64
