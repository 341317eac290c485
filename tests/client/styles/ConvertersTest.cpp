/*
 * Checks how a chat line is rewritten in a speech style or by the user's own word pairs before it
 * is sent. Most tests go through ConvertForStyle, which picks the converter by style number and
 * takes the dictionary for the user style. The converters work on CP932, so the readable cases are
 * converted on the way in and out, while one table holds raw bytes.
 */
#include "client/styles/Converters.h"
#include "client/styles/SpeechStyle.h"
#include "protocol/Cp932.h"

#include <gtest/gtest.h>

#include <vector>

using namespace styles;

namespace {

struct SStyleCase {
    int style;
    const char* input;
    const char* expected;
};

TEST(Converters, EachStyleRewritesItsWordsInStepOrder)
{
    // The order of steps shows in the results: "だからです" gains a "じゃ" in front of "から", yet a "じゃから"
    // that was typed loses its own. Some endings are added without a look at what is there, so
    // "しますぞ" gets a second "ぞ". The user style with an empty dictionary and the unknown style 0
    // leave the text alone.
    const SStyleCase cases[] = {
        {STYLE_NONE, "そうですね、だから", "そうですね、だから"},
        {STYLE_JAYO, "そうですね", "そうじゃね"},
        {STYLE_JAYO, "いいですか", "いいですか"},
        {STYLE_JAYO, "ですから", "ですから"},
        {STYLE_JAYO, "ないですね", "ないんじゃね"},
        {STYLE_JAYO, "あるですね", "あるんじゃね"},
        {STYLE_JAYO, "だからです", "じゃからですじゃ"},
        {STYLE_JAYO, "ですじゃ", "ですじゃ"},
        {STYLE_JAYO, "見て下さい", "見て下され"},
        {STYLE_JAYO, "来てください", "来てくだされ"},
        {STYLE_JAYO, "雨なので", "雨ゆえ"},
        {STYLE_JAYO, "よろしくお願いします", "よろしくお願いしますぞ"},
        {STYLE_JAYO, "しますぞ", "しますぞぞ"},
        {STYLE_JAYO, "じゃから", "から"},
        {STYLE_JAYO, "だね", "だね"},
        {STYLE_JAYO, "だねー", "じゃねー"},
        {STYLE_JAYO, "だね～", "じゃね～"},
        {STYLE_NIIGATA, "見て下さい", "見てくらっしぇ"},
        {STYLE_NIIGATA, "来てください", "来てくらっしぇ"},
        {STYLE_NIIGATA, "もの凄く寒い", "がっと寒い"},
        {STYLE_NIIGATA, "ものすごく寒い", "がっと寒い"},
        {STYLE_NIIGATA, "だから行く", "だっけ行く"},
        {STYLE_DEARIMASU, "学生です", "学生であります"},
        {STYLE_DEARIMASU, "よろしくお願いします", "よろしくお願いするであります"},
        {STYLE_DEARIMASU, "だから", "であるからして"},
        {STYLE_DEARIMASU, "ですから", "でありますから"},
        {STYLE_DEARIMASU, "です。です。", "であります。であります。"},
        {STYLE_JAYO, "だから\r\nそうですね", "じゃから\r\nそうじゃね"},
        {STYLE_DEARIMASU, "です\r\nです", "であります\r\nであります"},
        {STYLE_USER, "だからです", "だからです"},
        {0, "だからです", "だからです"},
    };
    for (const SStyleCase& c : cases)
        EXPECT_EQ(cp932::ToUtf8(ConvertForStyle(c.style, SJ(c.input), {})), c.expected)
            << "style " << c.style << ": " << c.input;
}

TEST(Converters, DesuNeverMatchesFromASecondByte)
{
    // "モ", half-width "ﾅ", "す": the bytes of "です" begin at the second byte of "モ".
    const std::string text = "\x83\x82\xC5\x82\xB7";
    // A plain byte search would find 0x82 0xC5 0x82 0xB7 at offset 1, and replacing it would tear
    // "モ" apart.
    EXPECT_EQ(ConvertDearimasu(text), text);
    EXPECT_EQ(ConvertJayo(text), text);
}

struct SUtf8Pair {
    const char* from;
    const char* to;
};

struct SDictCase {
    const char* what;
    std::vector<SUtf8Pair> dictionary;
    const char* input;
    const char* expected;
};

// Keeps the order of the pairs, which the results depend on.
std::vector<SWordPair> ToCp932(const std::vector<SUtf8Pair>& pairs)
{
    std::vector<SWordPair> result;
    for (const SUtf8Pair& p : pairs)
        result.push_back({SJ(p.from), SJ(p.to)});
    return result;
}

// Each pair runs over the whole text before the next, so A to B and then B to C turns "A" into
// "C", while the reverse order stops at "B". Within one pair the inserted text is not searched
// again: "AA" with A to AA gives four letters and ends. An empty from-word is passed over, as it
// would match everywhere.
TEST(Converters, UserDictionaryAppliesItsPairsInOrder)
{
    const SDictCase cases[] = {
        {"ASCII letter", {{"A", "B"}}, "ABC", "BBC"},
        {"not the second byte of ア", {{"A", "B"}}, "ア", "ア"},
        {"after ア", {{"A", "B"}}, "アA", "アB"},
        {"pairs chain", {{"A", "B"}, {"B", "C"}}, "A", "C"},
        {"order counts", {{"B", "C"}, {"A", "B"}}, "A", "B"},
        {"growing pair does not loop", {{"A", "AA"}}, "AA", "AAAA"},
        {"empty from-word", {{"", "X"}}, "ABC", "ABC"},
        {"empty to-word deletes", {{"A", ""}}, "ABA", "B"},
        {"word mapped to itself", {{"です", "です"}}, "です", "です"},
        {"empty dictionary", {}, "そうですね", "そうですね"},
        {"multi-line text", {{"です", "だ"}}, "です\r\nです", "だ\r\nだ"},
    };
    for (const SDictCase& c : cases) {
        const auto dictionary = ToCp932(c.dictionary);
        EXPECT_EQ(cp932::ToUtf8(ConvertForStyle(STYLE_USER, SJ(c.input), dictionary)), c.expected)
            << c.what;
    }
}

// Here "what" only labels a failure; the bytes in "typed" and "sent" are what is tested.
struct SByteCase {
    int style;
    const char* what;
    std::string typed;
    std::string sent;
};

// What the peers receive, as the bytes a Windows client types and sends,
// without our own codec in between: the long vowel mark is 0x81 0x5B, the
// wave dash 0x81 0x60.
TEST(Converters, TheLineGoesOutInTheBytesOfCp932)
{
    const SByteCase cases[] = {
        {STYLE_JAYO, "そうですね", "\x82\xBB\x82\xA4\x82\xC5\x82\xB7\x82\xCB",
         "\x82\xBB\x82\xA4\x82\xB6\x82\xE1\x82\xCB"},
        {STYLE_JAYO, "だねー", "\x82\xBE\x82\xCB\x81\x5B", "\x82\xB6\x82\xE1\x82\xCB\x81\x5B"},
        {STYLE_JAYO, "だね～", "\x82\xBE\x82\xCB\x81\x60", "\x82\xB6\x82\xE1\x82\xCB\x81\x60"},
        {STYLE_NIIGATA, "見て下さい", "\x8C\xA9\x82\xC4\x89\xBA\x82\xB3\x82\xA2",
         "\x8C\xA9\x82\xC4\x82\xAD\x82\xE7\x82\xC1\x82\xB5\x82\xA5"},
        {STYLE_DEARIMASU, "学生です", "\x8A\x77\x90\xB6\x82\xC5\x82\xB7",
         "\x8A\x77\x90\xB6\x82\xC5\x82\xA0\x82\xE8\x82\xDC\x82\xB7"},
    };
    // Both sides stay in CP932: a codec that errs the same way in both directions would cancel its
    // own mistake in the tests above, but not here.
    for (const SByteCase& c : cases)
        EXPECT_EQ(ConvertForStyle(c.style, c.typed, {}), c.sent) << "style " << c.style << ": " << c.what;
}

} // namespace
