#pragma once
// The one codec between readable UTF-8 and the Shift-JIS (code page 932)
// bytes in which every text of the system is kept, sent and stored.
#include <string>
#include <string_view>

namespace cp932 {

/// UTF-8 to CP932 bytes. A character that CP932 cannot hold becomes "?".
std::string FromUtf8(std::string_view utf8);

/// CP932 bytes to UTF-8. A byte sequence that is not CP932 becomes U+FFFD.
std::string ToUtf8(std::string_view sjis);

/// True for a byte that starts a two-byte Shift-JIS character.
constexpr bool IsLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

/// Position of the first occurrence of needle in text that starts on a
/// character boundary, or npos. A match may never begin on a second byte.
std::size_t FindOnBoundary(std::string_view text, std::string_view needle,
                           std::size_t from = 0);

} // namespace cp932

/// Shorthand for the system's fixed texts, written in UTF-8 in the source.
inline std::string SJ(std::string_view utf8) { return cp932::FromUtf8(utf8); }
