/*
 * Reads and writes word-pair files in a temporary folder and compares the pairs or the raw bytes.
 * A pair takes two lines, from-word then to-word, so a read that split or skipped one line would
 * shift every pair after it. Some cases therefore place a further pair behind the unusual one.
 * Expected words are Shift-JIS bytes, made with SJ from the literals where they are not plain
 * ASCII.
 */
#include "client/styles/DictionaryFile.h"
#include "protocol/Cp932.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace styles;

namespace {

std::string NumberedPairs(int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += "f" + std::to_string(i) + "\r\nt" + std::to_string(i) + "\r\n";
    return bytes;
}

struct SReadCase {
    const char* what;
    std::string bytes;
    std::vector<SWordPair> expected;
};

TEST(DictionaryFile, ReadsConsecutiveLinesAsPairs)
{
    const std::string word98(98, 'w');
    // 長 takes two bytes in Shift-JIS, so with 198 letters the word is 200 bytes long.
    const std::string word200 = SJ("長") + std::string(198, 'x');
    const SReadCase cases[] = {
        {"empty file", "", {}},
        {"CR LF", "A\r\nB\r\n", {{"A", "B"}}},
        {"LF alone", "A\nB\n", {{"A", "B"}}},
        {"mixed line ends", "A\nB\r\nC\r\nD\n", {{"A", "B"}, {"C", "D"}}},
        {"last line without partner", "A\r\nB\r\nC\r\n", {{"A", "B"}, {"C", "C"}}},
        {"last line without line end", "A\r\nB", {{"A", "B"}}},
        {"first line empty", "\r\nB\r\n", {{"", "B"}}},
        {"empty to-word", "A\r\n\r\n", {{"A", ""}}},
        {"spaces and a lone CR belong to the word", " A \r\nB\rC\r\n", {{" A ", "B\rC"}}},
        {"Shift-JIS words", SJ("です\r\nでございます\r\n"), {{SJ("です"), SJ("でございます")}}},
        {"98-byte word", word98 + "\r\nB\r\n", {{word98, "B"}}},
        {"longer word is read whole and pairing kept", word200 + "\r\nB\r\nC\r\nD\r\n",
         {{word200, "B"}, {"C", "D"}}},
    };
    CTempFolder folder;
    for (const SReadCase& c : cases) {
        const auto pairs = ReadDictionaryFile(folder.Write("omake.txt", c.bytes));
        // Leaves the test on a failed read, since dereferencing an empty optional below would be
        // undefined.
        ASSERT_TRUE(pairs.has_value()) << c.what;
        EXPECT_EQ(*pairs, c.expected) << c.what;
    }
}

TEST(DictionaryFile, KeepsTheFirstFiftyPairsOfALongerFile)
{
    CTempFolder folder;
    // 53 pairs make 106 lines, of which the first 100 must come back, f0/t0 to f49/t49.
    const auto pairs = ReadDictionaryFile(folder.Write("omake.txt", NumberedPairs(53)));
    ASSERT_TRUE(pairs.has_value());
    ASSERT_EQ(pairs->size(), 50u);
    EXPECT_EQ(pairs->front(), (SWordPair{"f0", "t0"}));
    EXPECT_EQ(pairs->back(), (SWordPair{"f49", "t49"}));
}

TEST(DictionaryFile, MissingFileIsReportedNotEmpty)
{
    CTempFolder folder;
    // An empty file gives an empty list, while a missing one gives no list at all, so a caller can
    // tell them apart.
    EXPECT_FALSE(ReadDictionaryFile(folder.File("omake.txt")).has_value());
}

TEST(DictionaryFile, WritesEachWordWithCrLf)
{
    CTempFolder folder;
    const std::vector<SWordPair> pairs = {{"A", "B"}, {SJ("です"), SJ("だ")}};
    ASSERT_TRUE(WriteDictionaryFile(folder.File("omake.txt"), pairs));
    EXPECT_EQ(folder.Bytes("omake.txt"), "A\r\nB\r\n" + SJ("です\r\nだ\r\n"));
}

TEST(DictionaryFile, WritingReplacesTheWholeFile)
{
    CTempFolder folder;
    // The old content is there so that bytes left behind by a write without truncation would show.
    folder.Write("omake.txt", NumberedPairs(3));
    ASSERT_TRUE(WriteDictionaryFile(folder.File("omake.txt"), {}));
    EXPECT_EQ(folder.Bytes("omake.txt"), "");
}

TEST(DictionaryFile, LongWordsSurviveARoundTrip)
{
    CTempFolder folder;
    // Lengths on both sides of the 98-byte read case, with a short pair last that would come out
    // wrong if a long word were split.
    const std::vector<SWordPair> pairs = {
        {std::string(98, 'a'), std::string(97, 'b')},
        {std::string(99, 'c'), std::string(300, 'd')},
        {"E", "F"},
    };
    ASSERT_TRUE(WriteDictionaryFile(folder.File("omake.txt"), pairs));
    EXPECT_EQ(ReadDictionaryFile(folder.File("omake.txt")), pairs);
}

TEST(DictionaryFile, FailedOpenForWritingIsReported)
{
    CTempFolder folder;
    EXPECT_FALSE(WriteDictionaryFile(folder.File("missing") / "omake.txt", {}));
}

} // namespace
