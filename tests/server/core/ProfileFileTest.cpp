/*
 * Reads and writes an INI file in a temporary folder and compares values and whole files byte for
 * byte. Reads go through a short form, which cuts long values and gives a default for missing
 * ones, and a whole form, which does neither. Changes reach the disk only with Save, so the tests
 * write first, save, and then look at the file or read it anew.
 */
#include "protocol/Cp932.h"
#include "server/core/ProfileFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Written with bare LF ends, as a hand-edited file might be.
const std::string kFixture =
    "[S]\n"
    "short=abc\n"
    "exact=1234567890123456789\n"
    "long=12345678901234567890123\n"
    "empty=\n"
    " padded =x\n"
    "\n"
    "[T]\n"
    "short=other\n";

struct ReadCase {
    const char* section;
    const char* key;
    std::string value;
};

TEST(ProfileFile, ReadsAtMostNineteenBytesOrTheDefault)
{
    CTempFolder folder;
    folder.Write("p.ini", kFixture);
    CProfileFile ini(folder.Path() / "p.ini");
    // The 23 digits of "long" are cut to the first 19, while "exact" just fits. Section and key
    // match in either case, and blanks around a key in the file are ignored. An empty value is a
    // value and does not give the default.
    const ReadCase cases[] = {
        {"S", "short", "abc"},
        {"S", "exact", "1234567890123456789"},
        {"S", "long", "1234567890123456789"},
        {"S", "empty", ""},
        {"S", "padded", "x"},
        {"s", "SHORT", "abc"},
        {"T", "short", "other"},
        {"S", "missing", SJ("エラー")},
        {"X", "short", SJ("エラー")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.Read(c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST(ProfileFile, ReadWholeKeepsLongValuesAndTellsMissingKeys)
{
    CTempFolder folder;
    folder.Write("p.ini", kFixture);
    CProfileFile ini(folder.Path() / "p.ini");
    // Here a missing key and an empty value can be told apart, which Read's default text cannot do
    // reliably.
    EXPECT_EQ(ini.ReadWhole("S", "long"), "12345678901234567890123");
    EXPECT_EQ(ini.ReadWhole("S", "empty"), "");
    EXPECT_EQ(ini.ReadWhole("S", "missing"), std::nullopt);
    EXPECT_EQ(ini.ReadWhole("X", "short"), std::nullopt);

    CProfileFile absent(folder.Path() / "absent.ini");
    EXPECT_EQ(absent.Read("S", "short"), SJ("エラー"));
    EXPECT_EQ(absent.ReadWhole("S", "short"), std::nullopt);
}

TEST(ProfileFile, WriteReplacesInsertsOrCreatesAndSavesWithCrLf)
{
    CTempFolder folder;
    folder.Write("p.ini", kFixture);
    CProfileFile ini(folder.Path() / "p.ini");
    EXPECT_TRUE(ini.Write("S", "short", "new"));
    EXPECT_TRUE(ini.Write("S", "added", "1"));
    EXPECT_TRUE(ini.Write("U", "k", "v"));
    ASSERT_TRUE(ini.Save());

    // A new key goes behind the last entry of its section, before the blank line; a new section
    // goes to the end of the file. Untouched lines keep their blanks, and only their ends change
    // from LF to CR LF.
    EXPECT_EQ(folder.Bytes("p.ini"),
              "[S]\r\nshort=new\r\nexact=1234567890123456789\r\nlong=12345678901234567890123\r\n"
              "empty=\r\n padded =x\r\nadded=1\r\n\r\n[T]\r\nshort=other\r\n[U]\r\nk=v\r\n");
    // Nothing else may be left in the folder after a save.
    EXPECT_EQ(folder.FileNames(), std::set<std::string>{"p.ini"});
}

TEST(ProfileFile, SaveCreatesAMissingFile)
{
    CTempFolder folder;
    CProfileFile ini(folder.Path() / "new.ini");
    ASSERT_TRUE(ini.Write("ID", "0", SJ("山田")));
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(folder.Bytes("new.ini"), "[ID]\r\n0=" + SJ("山田") + "\r\n");
    EXPECT_EQ(CProfileFile(folder.Path() / "new.ini").Read("ID", "0"), SJ("山田"));
}

TEST(ProfileFile, RefusesValuesThatWouldAddALine)
{
    CTempFolder folder;
    folder.Write("p.ini", kFixture);
    CProfileFile ini(folder.Path() / "p.ini");
    // A line break inside a value would let it write entries or sections of its own, so CR and LF
    // are refused, also singly and at the end.
    for (const char* value : {"a\r\n[ID]", "a\nb", "a\r"})
        EXPECT_FALSE(ini.Write("S", "short", value)) << value;
    // The refusal has to come before the section is made, or an empty [V] would be saved.
    EXPECT_FALSE(ini.Write("V", "k", "x\ny"));
    ASSERT_TRUE(ini.Save());
    CProfileFile reread(folder.Path() / "p.ini");
    EXPECT_EQ(reread.Read("S", "short"), "abc");
    EXPECT_EQ(reread.ReadWhole("V", "k"), std::nullopt);
}

} // namespace
