/*
 * Converts text between UTF-8 and CP932 through constant tables and searches CP932 text by whole
 * characters. FromUtf8 decodes one character at a time and finds its bytes by binary search, while
 * ToUtf8 uses the bytes directly as table indexes. Neither reports failure: what cannot be
 * converted leaves a substitute in the output and the scan goes on behind it.
 */
#include "protocol/Cp932.h"

#include "protocol/Cp932Table.h"

#include <algorithm>
#include <cstdint>

namespace {

namespace table = cp932::table;

constexpr std::string_view kUnknownCharacter = "?";
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
// Larger than any 16-bit character in the table, so AppendCp932 refuses it like any other
// character it cannot find.
constexpr char32_t kNoCharacter = 0xFFFFFFFF;

unsigned char Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// A character's leading byte and the continuation bytes after it: what one
// "?" stands in for, so a malformed or foreign character never becomes two.
std::size_t CharacterLength(std::string_view utf8)
{
    // Starting at 1 guarantees progress even on a stray continuation byte. For E3 81 41 the result
    // is 2, so the letter 41 survives.
    std::size_t n = 1;
    while (n < utf8.size() && IsContinuation(Byte(utf8, n)))
        ++n;
    return n;
}

struct CUtf8Character {
    char32_t ch;
    std::size_t nBytes;
};

// The well-formed UTF-8 character at the front of utf8 (no overlong form, no
// surrogate, nothing past U+10FFFF), or kNoCharacter.
CUtf8Character LeadingCharacter(std::string_view utf8)
{
    // Reads the first byte unchecked, so utf8 must not be empty.
    const unsigned char c = Byte(utf8, 0);
    if (c < 0x80)
        return {c, 1};
    const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    // C0 and C1 could only start overlong forms, and bytes above F4 only values past U+10FFFF. The
    // size test keeps the loop below inside the text.
    if (c < 0xC2 || c > 0xF4 || utf8.size() < n)
        return {kNoCharacter, 0};
    // The shift leaves the payload bits of the first byte: mask 1F for two bytes, 0F for three, 07
    // for four.
    char32_t ch = c & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if (!IsContinuation(Byte(utf8, i)))
            return {kNoCharacter, 0};
        ch = (ch << 6) | (Byte(utf8, i) & 0x3F);
    }
    // Indexed by length, this catches the remaining overlong forms: E0 80 80 decodes to 0, below
    // the 0x800 that three bytes require.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool bSurrogate = ch >= 0xD800 && ch <= 0xDFFF;
    if (ch < kSmallest[n] || bSurrogate || ch > 0x10FFFF)
        return {kNoCharacter, 0};
    return {ch, n};
}

// False when CP932 holds no such character.
bool AppendCp932(std::string& out, char32_t ch)
{
    // Success with nothing appended, so the caller steps over the character without writing a "?".
    if (ch >= table::kDroppedFirst && ch <= table::kDroppedLast)
        return true;
    auto found = std::ranges::lower_bound(table::kEncodings, ch, {}, &table::SEncoding::ch);
    if (found == table::kEncodings.end() || found->ch != ch)
        return false;
    if (found->bytes > 0xFF)
        out += static_cast<char>(found->bytes >> 8);
    out += static_cast<char>(found->bytes & 0xFF);
    return true;
}

void AppendUtf8(std::string& out, char16_t ch)
{
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

char16_t PairCharacter(unsigned char lead, unsigned char trail)
{
    if (trail < table::kFirstTrail || trail > table::kLastTrail)
        return table::kUnmapped;
    // Closes the gap between the two lead ranges: 9F gives row 30, E0 row 31 and FC row 59, the
    // last of the 60.
    const int nLead = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
    return table::kDoubleByte[nLead][trail - table::kFirstTrail];
}

} // namespace

namespace cp932 {

std::string FromUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const CUtf8Character c = LeadingCharacter(utf8);
        if (AppendCp932(out, c.ch)) {
            utf8.remove_prefix(c.nBytes);
        } else {
            out += kUnknownCharacter;
            utf8.remove_prefix(CharacterLength(utf8));
        }
    }
    return out;
}

std::string ToUtf8(std::string_view sjis)
{
    std::string out;
    out.reserve(sjis.size() * 3 / 2);
    std::size_t i = 0;
    while (i < sjis.size()) {
        const unsigned char c = Byte(sjis, i);
        // A lead byte at the very end has no partner; it counts as unmapped and is stepped over
        // alone.
        const bool bPair = IsLeadByte(c) && i + 1 < sjis.size();
        const char16_t ch = bPair ? PairCharacter(c, Byte(sjis, i + 1))
                                  : IsLeadByte(c) ? table::kUnmapped : table::kSingleByte[c];
        if (ch == table::kUnmapped)
            out += kReplacementUtf8;
        else
            AppendUtf8(out, ch);
        i += bPair ? 2 : 1;
    }
    return out;
}

std::size_t FindOnBoundary(std::string_view text, std::string_view needle, std::size_t from)
{
    if (needle.empty())
        return std::string_view::npos;
    // The scan trusts from to be a character boundary, since it never looks backwards.
    std::size_t i = from;
    while (i + needle.size() <= text.size()) {
        if (text.compare(i, needle.size(), needle) == 0)
            return i;
        // Stepping over whole characters prevents false hits: in 83 81 46, a search for 81 46 goes
        // from 0 to 2 and never tests the 81.
        i += IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    }
    return std::string_view::npos;
}

} // namespace cp932
