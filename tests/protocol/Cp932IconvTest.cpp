// The table codec against glibc's iconv, from which its tables were made:
// every byte and pair of bytes, every code point and malformed UTF-8 must
// come out as the iconv conversion the codec replaced gives them.
#include "protocol/Cp932.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

// The conversion the codec replaced: iconv, where an unconvertible input
// character is skipped and replaced.
class CIconvReference {
public:
    // iconv_open takes the target encoding first, then the source, and the parameters here keep
    // that order.
    CIconvReference(const char* to, const char* from, std::string_view replacement)
        : m_cd(iconv_open(to, from)), m_bFromUtf8(std::string_view(from) == "UTF-8"),
          m_replacement(replacement)
    {
        // Throwing from the constructor keeps the destructor from running, so iconv_close never
        // sees the invalid descriptor.
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("no iconv converter");
    }
    ~CIconvReference() { iconv_close(m_cd); }
    // A copy would share the descriptor and close it a second time.
    CIconvReference(const CIconvReference&) = delete;
    CIconvReference& operator=(const CIconvReference&) = delete;

    // Converts as far as iconv gets, puts the replacement in for the character it stopped at,
    // skips that and goes on. For "a", an emoji and "b" into CP932 this gives "a", then "?" with
    // four bytes skipped, then "b".
    std::string operator()(std::string_view in)
    {
        // Brings the descriptor back to its initial state, since it is used again for input after
        // input.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        while (!in.empty()) {
            char buffer[64];
            // iconv's interface wants a pointer to non-const, though it does not write to the
            // input.
            char* src = const_cast<char*>(in.data());
            std::size_t srcLeft = in.size();
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            // Only -1 is a failure; a positive result counts characters converted irreversibly.
            const bool bFailed = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1);
            // Saved at once, before the append below can change errno.
            const int error = errno;
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            in.remove_prefix(in.size() - srcLeft);
            // E2BIG only means that the buffer is full: what fitted has been taken over and the
            // loop goes on. After other errors the offending character is still at the front of
            // the input, so it is never empty here.
            if (bFailed && error != E2BIG) {
                out += m_replacement;
                in.remove_prefix(SkippedBytes(in));
            }
        }
        return out;
    }

private:
    // One whole input character.
    std::size_t SkippedBytes(std::string_view in) const
    {
        // At least one byte goes, which is what makes the loop end on input of any kind.
        std::size_t skip = 1;
        if (m_bFromUtf8) {
            // Takes all continuation bytes that follow, however many the lead byte calls for. So
            // "a", 80, 80, "b" has its two stray bytes skipped together and becomes "a?b".
            while (skip < in.size() && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80)
                ++skip;
        } else if (cp932::IsLeadByte(static_cast<unsigned char>(in[0])) && in.size() > 1) {
            // The second byte goes along whatever it is; a lead byte at the very end is skipped
            // alone.
            skip = 2;
        }
        return skip;
    }

    iconv_t m_cd;
    bool m_bFromUtf8;
    std::string m_replacement;
};

// U+3042 takes the three-byte form: 3, 1 and 2 are its bit groups, giving E3 81 82. Surrogates are
// not turned away here; the caller leaves them out.
std::string Utf8(char32_t ch)
{
    std::string s;
    if (ch < 0x80) {
        s += static_cast<char>(ch);
    } else if (ch < 0x800) {
        s += {static_cast<char>(0xC0 | (ch >> 6)), static_cast<char>(0x80 | (ch & 0x3F))};
    } else if (ch < 0x10000) {
        s += {static_cast<char>(0xE0 | (ch >> 12)), static_cast<char>(0x80 | ((ch >> 6) & 0x3F)),
              static_cast<char>(0x80 | (ch & 0x3F))};
    } else {
        s += {static_cast<char>(0xF0 | (ch >> 18)), static_cast<char>(0x80 | ((ch >> 12) & 0x3F)),
              static_cast<char>(0x80 | ((ch >> 6) & 0x3F)), static_cast<char>(0x80 | (ch & 0x3F))};
    }
    return s;
}

std::string Hex(std::string_view bytes)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string s;
    // Unsigned, because a negative char would give an index outside the digits.
    for (unsigned char c : bytes)
        s += {kDigits[c >> 4], kDigits[c & 0xF], ' '};
    return s;
}

TEST(Cp932Iconv, DecodesEveryByteAndPairAsIconv)
{
    CIconvReference reference("UTF-8", "CP932", "\xEF\xBF\xBD");
    int nDiffering = 0;
    for (int first = 0; first < 0x100; ++first) {
        const std::string single(1, static_cast<char>(first));
        // A difference in a single byte is only counted here; the check after the loops reports
        // it.
        nDiffering += cp932::ToUtf8(single) != reference(single);
        for (int second = 0; second < 0x100; ++second) {
            // A trailing "A" shows where the codec resumes after the pair.
            const std::string pair{static_cast<char>(first), static_cast<char>(second), 'A'};
            const std::string expected = reference(pair);
            EXPECT_EQ(cp932::ToUtf8(pair), expected) << Hex(pair);
            nDiffering += cp932::ToUtf8(pair) != expected;
            // A broken table could differ in tens of thousands of pairs, so the test stops at the
            // eleventh difference.
            if (nDiffering > 10)
                FAIL() << "too many differences";
        }
    }
    EXPECT_EQ(nDiffering, 0);
}

TEST(Cp932Iconv, EncodesEveryCodePointAsIconv)
{
    CIconvReference reference("CP932", "UTF-8", "?");
    int nDiffering = 0;
    for (char32_t ch = 0; ch <= 0x10FFFF && nDiffering <= 10; ++ch) {
        // Surrogates are not characters and have no valid UTF-8 form; the malformed cases below
        // include two of them.
        if (ch >= 0xD800 && ch <= 0xDFFF)
            continue;
        const std::string utf8 = Utf8(ch) + "A";
        const std::string expected = reference(utf8);
        EXPECT_EQ(cp932::FromUtf8(utf8), expected) << "U+" << std::hex << static_cast<unsigned>(ch);
        nDiffering += cp932::FromUtf8(utf8) != expected;
    }
    EXPECT_EQ(nDiffering, 0);
}

TEST(Cp932Iconv, EncodesMalformedUtf8AsIconv)
{
    // Some literals are split because a hex escape runs on over any hex digit: the "b" after
    // "\x80" would otherwise become part of the number.
    const std::string cases[] = {
        "\x80", "a\x80\x80" "b", "\xC0\x80", "\xC1\x81", "\xE0\x80\x80", "\xF0\x80\x80\x80",
        "\xED\xA0\x80", "\xED\xBF\xBF" "a", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF",
        "\xE3\x81", "\xE3\x81" "A", "\xE3\x81\x82\x80", "\xF0\x9F\x98\x80\x80" "b",
        "\xF3\xA0\x80\x81\x80", "\xEF\xBB\xBF" "a", "\xC2", "\xF8\x88\x80\x80\x80", "\xE3" "\xE3\x81\x82",
    };
    CIconvReference reference("CP932", "UTF-8", "?");
    for (const auto& utf8 : cases)
        EXPECT_EQ(cp932::FromUtf8(utf8), reference(utf8)) << Hex(utf8);
}

} // namespace
