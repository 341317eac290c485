#include "client/styles/Converters.h"
#include "client/styles/SpeechStyle.h"
#include "client/styles/StyleSteps.h"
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

std::vector<SWordPair> ToCp932(const std::vector<SUtf8Pair>& pairs)
{
    std::vector<SWordPair> result;
    for (const SUtf8Pair& p : pairs)
        result.push_back({SJ(p.from), SJ(p.to)});
    return result;
}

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

struct SStepLengths {
    std::size_t from;
    std::size_t to;
};

void ExpectLengths(const std::vector<SWordPair>& steps, const std::vector<SStepLengths>& lengths)
{
    ASSERT_EQ(steps.size(), lengths.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].from.size(), lengths[i].from) << "step " << i + 1;
        EXPECT_EQ(steps[i].to.size(), lengths[i].to) << "step " << i + 1;
    }
}

TEST(StyleSteps, TablesHoldTheirStepsInCp932)
{
    ExpectLengths(JayoSteps(), {{6, 6}, {4, 8}, {6, 2}, {12, 8}, {10, 12}, {10, 12}, {6, 8},
                                {6, 6}, {8, 8}, {6, 4}, {6, 8}, {6, 8}, {6, 8}});
    ExpectLengths(NiigataSteps(), {{6, 6}, {6, 10}, {8, 10}, {10, 6}, {8, 6}});
    ExpectLengths(DearimasuSteps(), {{4, 10}, {6, 14}, {6, 14}});
}

TEST(StyleSteps, LongVowelAndWaveOfJayoAreTheirCp932Marks)
{
    const auto& steps = JayoSteps();
    EXPECT_EQ(steps[10].from.substr(4), "\x81\x5B");
    EXPECT_EQ(steps[10].to.substr(6), "\x81\x5B");
    EXPECT_EQ(steps[11].from.substr(4), "\x81\x60");
    EXPECT_EQ(steps[11].to.substr(6), "\x81\x60");
}

} // namespace
