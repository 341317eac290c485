#include "client/app/ClientOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(ClientOptions, TakesItsOwnArgumentsAndLeavesTheRestToQt)
{
    struct Case {
        std::vector<std::string> args;
        bool bHelp;
        bool bUserData;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"--user-data"}, false, true},
        {{"--help"}, true, false},
        {{"-style", "Fusion", "--user-data"}, false, true},
        {{"--user-data", "--help"}, true, true},
        {{"--user-data=/tmp", "user-data", "-user-data"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const SClientOptions options = ParseClientOptions(c.args);
        EXPECT_EQ(options.bHelp, c.bHelp);
        EXPECT_EQ(options.bUserData, c.bUserData);
    }
}

} // namespace
