/*
 * Checks replacement on Shift-JIS text, where a match may begin only at a character's first byte,
 * the scan runs once from left to right, and inserted text is never searched again.
 */
#include "client/styles/ReplaceAll.h"
#include "protocol/Cp932.h"

#include <gtest/gtest.h>

namespace {

struct SReplaceCase {
    const char* what;
    std::string text;
    std::string oldText;
    std::string newText;
    std::string expected;
};

TEST(ReplaceAll, FollowsShiftJisCharacterBoundaries)
{
    // ア is the bytes 83 41, and 41 alone is the letter A, so a plain byte search would match
    // inside it. モア is 83 82 83 41; the old text 82 83 lies across its two characters.
    const SReplaceCase cases[] = {
        {"empty old changes nothing", "ABC", "", "X", "ABC"},
        {"every occurrence", "ABAB", "A", "", "BB"},
        {"left to right without overlap", "AAA", "AA", "B", "BA"},
        {"inserted text is not rescanned", "AA", "A", "AA", "AAAA"},
        {"a removal does not join a new match", "AABB", "AB", "", "AB"},
        {"never from a second byte", SJ("ア"), "A", "B", SJ("ア")},
        {"after a two-byte character", SJ("アA"), "A", "B", SJ("アB")},
        {"a word never straddles two characters", SJ("モア"), "\x82\x83", "X", SJ("モア")},
        {"a two-byte word after a one-byte character", SJ("Aです"), SJ("です"), "x", "Ax"},
        {"line breaks are ordinary characters", "a\r\nb\r\n", "\r\n", " ", "a b "},
        {"a lone lead byte at the end is kept", "A\x83", "A", "B", "B\x83"},
    };
    for (const SReplaceCase& c : cases)
        EXPECT_EQ(styles::ReplaceAll(c.text, c.oldText, c.newText), c.expected) << c.what;
}

} // namespace
