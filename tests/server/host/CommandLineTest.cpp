/*
 * Runs ParseCommandLine over a table of argument lists and compares each field of the result with
 * the expected one. The rows fix that the order of options does not matter and that --port,
 * --no-discovery and --require-encryption are accepted only together with --headless. A rejected
 * line yields the default values and an error text.
 */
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
        // Rows are filled by position, so these defaults can only be left out from the end: a row
        // that sets bRequireEncryption must spell out the two flags before it.
        bool bUserData = false;
        bool bDiscovery = true;
        bool bRequireEncryption = false;
    };
    // Ports are whole numbers from 0 to 65535, so 65536, -1 and 30x are refused. An invalid row
    // expects port 3000 even when it names 4000, as in "--port 4000" without --headless.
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
        {{"--headless", "--require-encryption"}, EMode::Headless, 3000, false, true, true},
        {{"--require-encryption", "--headless", "--no-discovery"}, EMode::Headless, 3000, false, false, true},
        {{"--require-encryption"}, EMode::Invalid, 3000},
        {{"--fingerprint"}, EMode::Fingerprint, 3000},
        {{"--user-data", "--fingerprint"}, EMode::Fingerprint, 3000, true},
        {{"--fingerprint", "--headless"}, EMode::Invalid, 3000},
        {{"--fingerprint", "--port", "4000"}, EMode::Invalid, 3000},
    };
    for (const Case& c : cases) {
        // Names the failing row by its arguments, since the expectations below are shared by all
        // rows.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const SCommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.mode, c.mode);
        EXPECT_EQ(line.nPort, c.nPort);
        EXPECT_EQ(line.bUserData, c.bUserData);
        EXPECT_EQ(line.bDiscovery, c.bDiscovery);
        EXPECT_EQ(line.bRequireEncryption, c.bRequireEncryption);
        // An error text must be present exactly when the mode is Invalid.
        EXPECT_EQ(line.strError.empty(), c.mode != EMode::Invalid);
    }
}

} // namespace
