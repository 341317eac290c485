/*
 * Runs argument lists and an optional no-discovery string through ParseClientOptions and compares
 * the five resulting flags with a table, whose rows may leave the later columns at their defaults.
 */
#include "client/app/ClientOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(ClientOptions, TakesItsOwnArgumentsAndLeavesTheRestToQt)
{
    struct Case {
        std::vector<std::string> args;
        bool bHelp;
        bool bUserData;
        bool bDiscovery = true;
        const char* pszNoDiscovery = nullptr;
        bool bRefusePlain = false;
        bool bNoTls = false;
    };
    // Options match as whole arguments: "--user-data=/tmp", "-user-data" and "--refuse" set
    // nothing. The separate no-discovery string turns discovery off when it is "1", and leaves it
    // on when it is null or empty.
    const Case cases[] = {
        {{}, false, false},
        {{"--user-data"}, false, true},
        {{"--help"}, true, false},
        {{"-style", "Fusion", "--user-data"}, false, true},
        {{"--user-data", "--help"}, true, true},
        {{"--user-data=/tmp", "user-data", "-user-data"}, false, false},
        {{"--no-discovery"}, false, false, false},
        {{"--user-data", "--no-discovery"}, false, true, false},
        {{}, false, false, false, "1"},
        {{}, false, false, true, ""},
        {{"--no-discovery=0"}, false, false, true},
        {{"--refuse-plain"}, false, false, true, nullptr, true, false},
        {{"--no-tls", "--user-data"}, false, true, true, nullptr, false, true},
        {{"--no-tls", "--refuse-plain"}, false, false, true, nullptr, true, true},
        {{"--no-tls=1", "-no-tls", "--refuse"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const SClientOptions options = ParseClientOptions(c.args, c.pszNoDiscovery);
        EXPECT_EQ(options.bHelp, c.bHelp);
        EXPECT_EQ(options.bUserData, c.bUserData);
        EXPECT_EQ(options.bDiscovery, c.bDiscovery);
        EXPECT_EQ(options.bRefusePlain, c.bRefusePlain);
        EXPECT_EQ(options.bNoTls, c.bNoTls);
    }
}

} // namespace
