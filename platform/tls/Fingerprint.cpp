/*
 * Makes a fingerprint from a public key or from hex text, and writes it as decimal groups or as
 * hex. FromHex reverses Hex, while Digits draws on the front of the hash alone and cannot be
 * turned back.
 */
#include "platform/tls/Fingerprint.h"

#include <openssl/sha.h>

#include <algorithm>

namespace {

constexpr int kDigitsPerGroup = 5;
// The front of the hash that Digits shows: 128 bits, of which the last 35
// decimal digits carry 116.
constexpr std::size_t kShownBytes = 16;

// Divides the big-endian number in place by 10; the remainder.
int DivideByTen(std::array<unsigned char, kShownBytes>& number)
{
    unsigned remainder = 0;
    for (unsigned char& byte : number) {
        // Long division from the most significant byte down. For the bytes 1, 4 (the number 260),
        // 1 gives 0 remainder 1, then 256 + 4 gives 26 remainder 0. The remainder is at most 9, so
        // value is at most 2559 and the quotient, at most 255, fits the byte.
        const unsigned value = (remainder << 8) | byte;
        byte = static_cast<unsigned char>(value / 10);
        remainder = value % 10;
    }
    return static_cast<int>(remainder);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

CFingerprint CFingerprint::OfPublicKey(std::string_view spki)
{
    std::array<unsigned char, kBytes> hash{};
    SHA256(reinterpret_cast<const unsigned char*>(spki.data()), spki.size(), hash.data());
    return CFingerprint(hash);
}

std::optional<CFingerprint> CFingerprint::FromHex(std::string_view text)
{
    // With the length settled first, both reads in the loop stay inside text.
    if (text.size() != 2 * kBytes)
        return std::nullopt;
    std::array<unsigned char, kBytes> bytes{};
    for (std::size_t k = 0; k < kBytes; ++k) {
        const int high = HexValue(text[2 * k]);
        const int low = HexValue(text[2 * k + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[k] = static_cast<unsigned char>(high * 16 + low);
    }
    return CFingerprint(bytes);
}

std::string CFingerprint::Digits() const
{
    std::array<unsigned char, kShownBytes> number{};
    std::copy_n(m_bytes.begin(), kShownBytes, number.begin());
    const int nDigits = kGroups * kDigitsPerGroup;
    std::string digits(static_cast<std::size_t>(nDigits), '0');
    // Each division yields the lowest digit still left, so the string fills from the right; what
    // remains of the number after the last digit is dropped.
    for (int k = nDigits - 1; k >= 0; --k)
        digits[static_cast<std::size_t>(k)] = static_cast<char>('0' + DivideByTen(number));
    std::string text;
    for (int k = 0; k < nDigits; k += kDigitsPerGroup)
        text += (k ? " " : "") + digits.substr(static_cast<std::size_t>(k), kDigitsPerGroup);
    return text;
}

std::string CFingerprint::Hex() const
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : m_bytes) {
        text += kHex[byte >> 4];
        text += kHex[byte & 0x0F];
    }
    return text;
}
