// The window's limits and its encryption rule come from the per-user
// settings, defaults standing in for what is missing or out of range.
#include "platform/net/UserSettings.h"
#include "server/app/WindowSettings.h"
#include "TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Programs of the test's own, so that nothing of a real Kovalt's is read.
class WindowSettingsTest : public ::testing::Test {
protected:
    // The settings place is fixed at its first use in a process: a home
    // of the suite's own, before any settings are made.
    static void SetUpTestSuite()
    {
        s_pHome = std::make_unique<CTempFolder>();
        ::setenv("HOME", s_pHome->Path().c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    static void TearDownTestSuite() { s_pHome.reset(); }
    static inline std::unique_ptr<CTempFolder> s_pHome;
};

TEST_F(WindowSettingsTest, ValuesInRangeAreTakenAndOthersKeepTheirDefaults)
{
    struct Case {
        const char* program;
        int nWaiting;
        int nSeconds;
        int nExpectedWaiting;
        int nExpectedSeconds;
    };
    const Case cases[] = {
        {"KovaltLimitsA", 1, 60, 1, 60},
        {"KovaltLimitsB", 10, 86400, 10, 86400},
        {"KovaltLimitsC", 0, 0, 3, 600},
        {"KovaltLimitsD", 11, 86401, 3, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        {
            CUserSettings settings(c.program);
            settings.WriteProfileInt("Limits", "MaxWaitingPerAddress", c.nWaiting);
            settings.WriteProfileInt("Limits", "LoginWaitSeconds", c.nSeconds);
        }
        const SLoginLimits limits = ReadWindowSettings(CUserSettings(c.program)).limits;
        EXPECT_EQ(limits.nMaxWaitingPerAddress, c.nExpectedWaiting);
        EXPECT_EQ(limits.loginWait, std::chrono::seconds(c.nExpectedSeconds));
        EXPECT_TRUE(limits.bExemptLoopback);
    }
    const SWindowSettings none = ReadWindowSettings(CUserSettings("KovaltLimitsNone"));
    EXPECT_EQ(none.limits.nMaxWaitingPerAddress, 3);
    EXPECT_EQ(none.limits.loginWait, std::chrono::seconds(600));
    EXPECT_FALSE(none.bRequireEncryption);
}

TEST_F(WindowSettingsTest, OnlyOneRequiresEncryption)
{
    const struct {
        const char* program;
        int nRequired;
        bool bExpected;
    } cases[] = {
        {"KovaltTlsA", 1, true},
        {"KovaltTlsB", 0, false},
        {"KovaltTlsC", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        CUserSettings(c.program).WriteProfileInt("Encryption", "Required", c.nRequired);
        EXPECT_EQ(ReadWindowSettings(CUserSettings(c.program)).bRequireEncryption, c.bExpected);
    }
}

} // namespace
