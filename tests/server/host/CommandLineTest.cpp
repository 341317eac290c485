#include "server/host/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using EMode = SCommandLine::EMode;

TEST(CommandLine, ArgumentsChooseTheModeAndPort)
{
    struct Case {
        std::vector<std::string> args;
        EMode mode;
        int nPort;
        bool bUserData = false;
        bool bDiscovery = true;
        bool bRequireEncryption = false;
    };
    const Case cases[] = {
        {{}, EMode::Window, 3000},
        {{"--headless"}, EMode::Headless, 3000},
        {{"--headless", "--port", "4000"}, EMode::Headless, 4000},
        {{"--user-data"}, EMode::Window, 3000, true},
        {{"--user-data", "--headless", "--port", "4000"}, EMode::Headless, 4000, true},
        {{"--headless", "--user-data"}, EMode::Headless, 3000, true},
        {{"--port", "0", "--headless"}, EMode::Headless, 0},
        {{"--headless", "--port", "65535"}, EMode::Headless, 65535},
        {{"--help"}, EMode::Help, 3000},
        {{"--headless", "--help"}, EMode::Help, 3000},
        {{"--port", "4000"}, EMode::Invalid, 3000},
        {{"--headless", "--port"}, EMode::Invalid, 3000},
        {{"--headless", "--port", "65536"}, EMode::Invalid, 3000},
        {{"--headless", "--port", "-1"}, EMode::Invalid, 3000},
        {{"--headless", "--port", "30x"}, EMode::Invalid, 3000},
        {{"--headles"}, EMode::Invalid, 3000},
        {{"--user-data", "--port", "4000"}, EMode::Invalid, 3000},
        {{"--user-data=/tmp"}, EMode::Invalid, 3000},
        {{"--headless", "--no-discovery"}, EMode::Headless, 3000, false, false},
        {{"--no-discovery", "--user-data", "--headless", "--port", "4000"}, EMode::Headless, 4000, true, false},
        {{"--no-discovery"}, EMode::Invalid, 3000},
        {{"--headless", "--no-discovery=1"}, EMode::Invalid, 3000},
        {{"--service"}, EMode::Service, 3000},
        {{"--service", "--port", "4000", "--no-discovery"}, EMode::Service, 4000, false, false},
        {{"--service", "--user-data"}, EMode::Invalid, 3000},
        {{"--headless", "--require-encryption"}, EMode::Headless, 3000, false, true, true},
        {{"--require-encryption", "--headless", "--no-discovery"}, EMode::Headless, 3000, false, false, true},
        {{"--require-encryption"}, EMode::Invalid, 3000},
        {{"--fingerprint"}, EMode::Fingerprint, 3000},
        {{"--user-data", "--fingerprint"}, EMode::Fingerprint, 3000, true},
        {{"--fingerprint", "--headless"}, EMode::Invalid, 3000},
        {{"--fingerprint", "--port", "4000"}, EMode::Invalid, 3000},
        {{"--service", "--require-encryption"}, EMode::Service, 3000, false, true, true},
        {{"--service", "--fingerprint"}, EMode::Invalid, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const SCommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.mode, c.mode);
        EXPECT_EQ(line.nPort, c.nPort);
        EXPECT_EQ(line.bUserData, c.bUserData);
        EXPECT_EQ(line.bDiscovery, c.bDiscovery);
        EXPECT_EQ(line.bRequireEncryption, c.bRequireEncryption);
        EXPECT_EQ(line.strError.empty(), c.mode != EMode::Invalid);
    }
}

TEST(CommandLine, HeadlessOptionsSetTheLimitsOnConnectionsNotLoggedIn)
{
    struct Case {
        std::vector<std::string> args;
        EMode mode;
        int nMaxWaiting = 3;
        int nLoginWaitSeconds = 600;
        bool bExemptLoopback = true;
    };
    const Case cases[] = {
        {{"--headless"}, EMode::Headless},
        {{"--headless", "--max-waiting-per-address", "1"}, EMode::Headless, 1},
        {{"--headless", "--max-waiting-per-address", "10", "--login-wait", "86400"}, EMode::Headless, 10, 86400},
        {{"--login-wait", "5", "--headless", "--limit-loopback"}, EMode::Headless, 3, 5, false},
        {{"--headless", "--max-waiting-per-address", "0"}, EMode::Invalid},
        {{"--headless", "--max-waiting-per-address", "11"}, EMode::Invalid},
        {{"--headless", "--max-waiting-per-address"}, EMode::Invalid},
        {{"--headless", "--login-wait", "0"}, EMode::Invalid},
        {{"--headless", "--login-wait", "86401"}, EMode::Invalid},
        {{"--headless", "--login-wait", "10m"}, EMode::Invalid},
        {{"--login-wait", "60"}, EMode::Invalid},
        {{"--limit-loopback"}, EMode::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const SCommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.mode, c.mode);
        if (c.mode != EMode::Headless)
            continue;
        EXPECT_EQ(line.limits.nMaxWaitingPerAddress, c.nMaxWaiting);
        EXPECT_EQ(line.limits.loginWait, std::chrono::seconds(c.nLoginWaitSeconds));
        EXPECT_EQ(line.limits.bExemptLoopback, c.bExemptLoopback);
    }
}

} // namespace
