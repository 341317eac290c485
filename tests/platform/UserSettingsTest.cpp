// Per-user settings keep the file and keys a user's earlier runs wrote:
// ~/.config/<program>/<program>.conf with "section/entry" keys. The settings
// place is fixed at the first use in a process, so this executable sets HOME
// once, before any test, and the tests use programs of their own.
#include "platform/net/UserSettings.h"
#include "protocol/Cp932.h"
#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

namespace {

class UserSettings : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_pHome = std::make_unique<CTempFolder>();
        ::setenv("HOME", s_pHome->Path().c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    static void TearDownTestSuite() { s_pHome.reset(); }

    static std::filesystem::path ConfigFile(const std::string& program)
    {
        return s_pHome->Path() / ".config" / program / (program + ".conf");
    }

    static inline std::unique_ptr<CTempFolder> s_pHome;
};

TEST_F(UserSettings, ReadsTheFileAnEarlierRunWrote)
{
    std::filesystem::create_directories(ConfigFile("Mirelt").parent_path());
    std::ofstream(ConfigFile("Mirelt")) << "[lastServer]\naddress=192.168.10.7\nport=3100\n";

    const CUserSettings settings("Mirelt");
    EXPECT_EQ(settings.GetProfileString("lastServer", "address"), "192.168.10.7");
    EXPECT_EQ(settings.GetProfileInt("lastServer", "port", 0), 3100);
    EXPECT_EQ(settings.GetProfileString("lastServer", "missing", "none"), "none");
    EXPECT_EQ(settings.GetProfileInt("lastServer", "address", -1), -1);
}

TEST_F(UserSettings, WritesSectionEntryKeysThatTheNextRunReads)
{
    const std::string host = SJ("さーばー");
    {
        CUserSettings settings("RoundTrip");
        settings.WriteProfileString("lastServer", "address", host);
        settings.WriteProfileInt("lastServer", "port", 65535);
    }
    std::ifstream in(ConfigFile("RoundTrip"));
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("[lastServer]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("port=65535\n"), std::string::npos) << text;

    const CUserSettings settings("RoundTrip");
    EXPECT_EQ(settings.GetProfileString("lastServer", "address"), host);
    EXPECT_EQ(settings.GetProfileInt("lastServer", "port", 0), 65535);
}

} // namespace
