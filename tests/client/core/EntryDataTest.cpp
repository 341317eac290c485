/*
 * Checks the one-ID file behind CEntryData with real files in a temporary folder. Read takes the
 * first line, up to CR LF, LF or the end of the file, and cuts it at 49 bytes; Write replaces the
 * whole file with the ID and an empty line. A missing file reads as nullopt, an empty one as an
 * empty ID.
 */
#include "client/core/EntryData.h"
#include "protocol/Cp932.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace client;

namespace {

struct ReadCase {
    const char* title;
    std::string bytes;
    std::string id;
};

TEST(EntryData, ReadsTheIdOfLineOneWhateverTheLineEnds)
{
    const ReadCase cases[] = {
        {"written here", "taro\r\n\r\n", "taro"},
        {"LF only", "taro\n\n", "taro"},
        {"second line ignored", "taro\r\nsomething else\r\n", "taro"},
        {"no line end", "taro", "taro"},
        {"Shift-JIS ID", SJ("たろう") + "\r\n\r\n", SJ("たろう")},
        {"empty file", "", ""},
        {"empty first line", "\r\ntaro\r\n", ""},
        {"longer line cut at 49 bytes", std::string(60, 'a') + "\r\n", std::string(49, 'a')},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.title);
        // A new folder for each case, so no bytes of the previous one remain.
        CTempFolder folder;
        folder.Write("EntryData.txt", c.bytes);
        EXPECT_EQ(CEntryData(folder.File("EntryData.txt")).Read(), c.id);
    }
}

TEST(EntryData, MissingFileIsAbsent)
{
    CTempFolder folder;
    EXPECT_EQ(CEntryData(folder.File("EntryData.txt")).Read(), std::nullopt);
}

TEST(EntryData, WritesTheIdAndAnEmptyLineWithCrLfReplacingEarlierContent)
{
    CTempFolder folder;
    folder.Write("EntryData.txt", "an older and much longer ID\r\nmore\r\n");
    CEntryData entryData(folder.File("EntryData.txt"));

    ASSERT_TRUE(entryData.Write(SJ("たろう")));

    // The old content was longer than these 10 bytes, so a leftover tail would show here.
    EXPECT_EQ(folder.Bytes("EntryData.txt"), SJ("たろう") + "\r\n\r\n");
    EXPECT_EQ(entryData.Read(), SJ("たろう"));
}

TEST(EntryData, WriteIntoAMissingFolderFails)
{
    CTempFolder folder;
    // Write does not create the folder; it reports the failure by returning false.
    EXPECT_FALSE(CEntryData(folder.File("missing") / "EntryData.txt").Write("taro"));
}

} // namespace
