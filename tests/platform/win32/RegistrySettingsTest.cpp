// Per-user settings on Windows keep what a user's earlier runs wrote in the
// registry: HKCU\Software\<program>\<section>, texts as REG_SZ, numbers as
// REG_DWORD. Each test uses a program name of its own and removes its key.
#include "platform/net/UserSettings.h"
#include "protocol/Cp932.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <string>

#undef GetProfileString
#undef GetProfileInt
#undef WriteProfileString

namespace {

// Runs the settings class against the real registry: one test plants values with raw system calls
// and reads them through the class, the other writes and reads through the class alone. The
// process id in the name keeps test processes running at once apart. Both names must stay in step,
// since TearDown deletes the tree under m_key.
class RegistrySettings : public ::testing::Test {
protected:
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, m_key.c_str()); }

    std::string m_program = "LanChatTest" + std::to_string(GetCurrentProcessId());
    std::wstring m_key = L"Software\\LanChatTest" + std::to_wstring(GetCurrentProcessId());
};

TEST_F(RegistrySettings, ReadsTheValuesAnEarlierRunWrote)
{
    const std::wstring section = m_key + L"\\lastServer";
    const std::wstring address = L"サーバー1";
    const DWORD nPort = 3100;
    // The size is in bytes and includes the ending null: 5 characters + 1, times 2, is 12.
    RegSetKeyValueW(HKEY_CURRENT_USER, section.c_str(), L"address", REG_SZ, address.c_str(),
                    static_cast<DWORD>((address.size() + 1) * sizeof(wchar_t)));
    RegSetKeyValueW(HKEY_CURRENT_USER, section.c_str(), L"port", REG_DWORD, &nPort, sizeof nPort);
    CUserSettings settings(m_program);
    EXPECT_EQ(settings.GetProfileString("lastServer", "address"), SJ("サーバー1"));
    EXPECT_EQ(settings.GetProfileInt("lastServer", "port", 0), 3100);
}

TEST_F(RegistrySettings, WritesAreReadBackAndMissingOrWrongEntriesGiveTheDefault)
{
    {
        // This instance is gone before the next one reads, so the values must come from the
        // registry.
        CUserSettings settings(m_program);
        settings.WriteProfileString("lastServer", "address", SJ("表示名"));
        settings.WriteProfileInt("lastServer", "port", -7);
        settings.WriteProfileString("lastServer", "word", "12x");
    }
    CUserSettings settings(m_program);
    EXPECT_EQ(settings.GetProfileString("lastServer", "address"), SJ("表示名"));
    EXPECT_EQ(settings.GetProfileInt("lastServer", "port", 0), -7);
    // The text starts with digits, yet the result is the default 5, not 12.
    EXPECT_EQ(settings.GetProfileInt("lastServer", "word", 5), 5) << "a text that is no number";
    EXPECT_EQ(settings.GetProfileString("lastServer", "none", "def"), "def");
    EXPECT_EQ(settings.GetProfileInt("other", "port", 9), 9);
}

} // namespace
