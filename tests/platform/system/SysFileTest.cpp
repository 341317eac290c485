#include "platform/system/SysFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <system_error>

namespace {

using Names = std::set<std::string>;

TEST(SysFile, ReplaceLeavesExactlyTheNewBytesAndNoTemporary)
{
    CTempFolder folder;
    folder.Write("DATE.ini", "old contents that are longer\r\n");
    EXPECT_EQ(sysfile::ReplaceFile(folder.File("DATE.ini"), "new\r\n"), 0);
    EXPECT_EQ(folder.Bytes("DATE.ini"), "new\r\n");
    EXPECT_EQ(folder.FileNames(), Names{"DATE.ini"});
    EXPECT_EQ(sysfile::ReplaceFile(folder.File("id.txt"), ""), 0);
    EXPECT_EQ(folder.FileNames(), (Names{"DATE.ini", "id.txt"}));
}

TEST(SysFile, AppendAddsToTheEndAndCreatesTheFile)
{
    CTempFolder folder;
    EXPECT_EQ(sysfile::AppendToFile(folder.File("login.txt"), "alice\r\n"), 0);
    EXPECT_EQ(sysfile::AppendToFile(folder.File("login.txt"), "bob\r\n"), 0);
    EXPECT_EQ(folder.Bytes("login.txt"), "alice\r\nbob\r\n");
}

// Windows refuses to open a folder for writing as it refuses a file without
// the right: ERROR_ACCESS_DENIED.
#ifdef _WIN32
constexpr std::errc kFolderRefused = std::errc::permission_denied;
#else
constexpr std::errc kFolderRefused = std::errc::is_a_directory;
#endif

#ifndef _WIN32
// Over a file anyone could read, too: the new one is its owner's alone.
TEST(SysFile, APrivateFileIsForItsOwnerAlone)
{
    CTempFolder folder;
    folder.Write("kovalt.key", "old");
    std::filesystem::permissions(folder.File("kovalt.key"), std::filesystem::perms::all);
    EXPECT_EQ(sysfile::ReplacePrivateFile(folder.File("kovalt.key"), "secret"), 0);
    EXPECT_EQ(sysfile::ReplacePrivateFile(folder.File("kovalt.crt"), "public"), 0);
    EXPECT_EQ(folder.Bytes("kovalt.key"), "secret");
    for (const char* name : {"kovalt.key", "kovalt.crt"})
        EXPECT_EQ(std::filesystem::status(folder.File(name)).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << name;
    EXPECT_EQ(folder.FileNames(), (Names{"kovalt.crt", "kovalt.key"}));
}
#endif

struct FailureCase {
    const char* what;
    int nCode;
    std::errc expected;
};

TEST(SysFile, FailuresCarryTheSystemsErrorCode)
{
    CTempFolder folder;
    std::filesystem::create_directory(folder.File("folder"));
    const auto missing = folder.File("missing") / "DATE.ini";
    const FailureCase cases[] = {
        {"replace in a missing folder", sysfile::ReplaceFile(missing, "x"), std::errc::no_such_file_or_directory},
        {"append in a missing folder", sysfile::AppendToFile(missing, "x"), std::errc::no_such_file_or_directory},
        {"append to a folder", sysfile::AppendToFile(folder.File("folder"), "x"), kFolderRefused},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::error_code(c.nCode, std::system_category()), c.expected) << c.what << ": " << c.nCode;
    EXPECT_EQ(folder.FileNames(), Names{"folder"});
}

} // namespace
