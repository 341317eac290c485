/*
 * Checks how three sources of service options, the command line, the settings text and the file
 * text, merge into one parsed result. Each table row goes through ServiceOptions once, and its
 * mode, error text, port and discovery flag are compared.
 */
#include "server/host/ServiceOptions.h"

#include <gtest/gtest.h>

namespace {

using EMode = SCommandLine::EMode;

TEST(ServiceOptions, TheCommandLineThenTheRegistryThenTheFileEachHaveTheLaterWord)
{
    struct Case {
        std::vector<std::string> args;
        std::string settings;
        std::string file;
        EMode mode;
        int nPort = 3000;
        bool bDiscovery = true;
    };
    // A later source replaces only what it names: in the fourth row the file turns port 3002 into
    // 3003, while discovery stays off from the settings. A # opens a comment only at the start of
    // a word, so "3006#no" is one bad number.
    const Case cases[] = {
        {{"--service"}, "", "", EMode::Service},
        {{"--service", "--port", "3001"}, "", "", EMode::Service, 3001},
        {{"--service", "--port", "3001"}, "--port 3002", "", EMode::Service, 3002},
        {{"--service"}, "--port 3002 --no-discovery", "--port 3003\r\n", EMode::Service, 3003, false},
        {{"--service"}, "", "# the office's port\r\n--port\t3004   # not 3000\r\n\r\n--no-discovery\r\n",
         EMode::Service, 3004, false},
        {{"--service"}, "", "#--port 3005", EMode::Service},
        {{"--service"}, "", "--port 3006#no comment inside a word", EMode::Invalid},
        {{"--service"}, "", "--port", EMode::Invalid},
        {{"--service"}, "--port 70000", "", EMode::Invalid},
        {{"--service"}, "", "--headless", EMode::Invalid},
        {{"--service"}, "", "--help", EMode::Invalid},
        {{"--service"}, "--user-data", "", EMode::Invalid},
        {{"--service"}, "", "--verbose", EMode::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings + " | " + c.file);
        const SCommandLine line = ServiceOptions(c.args, c.settings, c.file);
        EXPECT_EQ(line.mode, c.mode);
        EXPECT_EQ(line.strError.empty(), c.mode != EMode::Invalid);
        // A refused line promises only its mode and a non-empty error.
        if (c.mode == EMode::Invalid)
            continue;
        EXPECT_EQ(line.nPort, c.nPort);
        EXPECT_EQ(line.bDiscovery, c.bDiscovery);
    }
}

} // namespace
