// The pieces of a stored hash: base64, the PHC string, the comparison.
#include "server/core/Base64.h"
#include "server/core/ConstantTime.h"
#include "server/core/PhcString.h"

#include <gtest/gtest.h>

namespace {

// RFC 4648's vectors, less the padding.
TEST(Base64, EncodesAndDecodesWithoutPadding)
{
    // Lengths 0 to 6 leave each possible remainder of three bytes. The last case reaches the two
    // symbols of the alphabet: FB FF splits into the six-bit values 62, 63 and 60, which are +, /
    // and 8.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"foob", "Zm9vYg"},
        {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF", "+/8"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(base64::Encode(bytes), text);
        EXPECT_EQ(base64::Decode(text), bytes) << text;
    }
}

TEST(Base64, RefusesWhatNoBytesEncodeTo)
{
    // Padding is refused, and so is a lone last character, whose six bits make no byte. "Zh" and
    // "Zm9" have bits set beyond their last whole byte, so accepting them would give one value two
    // spellings. The others hold characters outside the alphabet.
    for (std::string_view text : {"Zg==", "Zm9v=", "Z", "Zm9vY", "Zh", "Zm9", "Zm-v", "Zm9v\n"})
        EXPECT_FALSE(base64::Decode(text)) << text;
}

TEST(PhcString, ReadsItsPartsAndWritesThemBack)
{
    const std::string text = "$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2g";
    auto phc = SPhcString::Parse(text);
    ASSERT_TRUE(phc);
    EXPECT_EQ(phc->cost.nMemoryKiB, 19456u);
    EXPECT_EQ(phc->cost.nPasses, 2u);
    EXPECT_EQ(phc->cost.nLanes, 1u);
    EXPECT_EQ(phc->salt, "saltsalt");
    EXPECT_EQ(phc->hash, "hashhash");
    EXPECT_EQ(phc->Encode(), text);
}

TEST(PhcString, RefusesMalformedOrDisallowedStrings)
{
    // Each case spoils one thing in the form accepted above. Argon2 needs 8 KiB per lane, so m=15
    // is too little for p=2. The salt ending in "bA" decodes cleanly but to 7 bytes, and "aGFz" to
    // a hash of only 3.
    const std::string_view cases[] = {
        "$argon2id$broken",
        "$argon2i$v=19$m=19456,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2g",
        "$argon2id$v=16$m=19456,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2g",
        "$argon2id$m=19456,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2g",
        "$argon2id$v=19$m=19456,p=1,t=2$c2FsdHNhbHQ$aGFzaGhhc2g",
        "$argon2id$v=19$m=,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2g",
        "$argon2id$v=19$m=-1,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2g",
        "$argon2id$v=19$m=99999999999,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2g",
        "$argon2id$v=19$m=19456,t=0,p=1$c2FsdHNhbHQ$aGFzaGhhc2g",
        "$argon2id$v=19$m=19456,t=2,p=0$c2FsdHNhbHQ$aGFzaGhhc2g",
        "$argon2id$v=19$m=15,t=2,p=2$c2FsdHNhbHQ$aGFzaGhhc2g",
        "$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbA$aGFzaGhhc2g",
        "$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHQ$aGFz",
        "$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHQ=$aGFzaGhhc2g",
        "$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2g$",
        "$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHQ",
    };
    for (auto text : cases)
        EXPECT_FALSE(SPhcString::Parse(text)) << text;
}

struct EqualCase {
    std::string_view a;
    std::string_view b;
    bool bEqual;
};

TEST(ConstantTimeEqual, IsEqualityOfWholeStrings)
{
    using namespace std::string_view_literals;
    // The sv suffix keeps the bytes after the NUL; a plain literal would end at "a" and make the
    // last two cases the same.
    const EqualCase cases[] = {
        {"", "", true},
        {"hash", "hash", true},
        {"hash", "hasH", false},
        {"hash", "Hash", false},
        {"hash", "has", false},
        {"has", "hash", false},
        {"a\0b"sv, "a\0c"sv, false},
        {"a\0b"sv, "a\0b"sv, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConstantTimeEqual(c.a, c.b), c.bEqual) << c.a << " / " << c.b;
}

} // namespace
