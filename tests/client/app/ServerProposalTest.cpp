#include "client/app/ServerProposal.h"

#include <gtest/gtest.h>

namespace {

SFoundServer Found(const char* address, int nPort)
{
    return {address, {.nPort = nPort, .strName = "pc", .nTaken = 0, .nSlots = 10, .bRegistration = true}};
}

TEST(ServerProposal, FirstAnswerUnlessTypedOrTheRememberedServerAnswered)
{
    struct Case {
        const char* what;
        std::vector<SFoundServer> found;
        std::optional<SServerAddress> remembered;
        bool bTyped;
        // Ports differ within a case's list, so the port alone tells which server was picked;
        // nullopt means no proposal.
        std::optional<int> nProposedPort;
    };
    const Case cases[] = {
        {"none answered", {}, std::nullopt, false, std::nullopt},
        {"first start", {Found("10.0.0.7", 4000), Found("10.0.0.8", 3000)}, std::nullopt, false, 4000},
        {"typed", {Found("10.0.0.7", 4000)}, std::nullopt, true, std::nullopt},
        {"remembered answered", {Found("10.0.0.7", 4000), Found("10.0.0.8", 3000)},
         SServerAddress{"10.0.0.8", 3000}, false, std::nullopt},
        {"remembered silent", {Found("10.0.0.7", 4000)}, SServerAddress{"10.0.0.9", 3000}, false, 4000},
        {"remembered address, other port", {Found("10.0.0.8", 4000)}, SServerAddress{"10.0.0.8", 3000}, false,
         4000},
    };
    for (const Case& c : cases) {
        const std::optional<SFoundServer> proposed = ServerToPropose(c.found, c.remembered, c.bTyped);
        // Stops the test on a mismatch, because the port check below dereferences the expected
        // value.
        ASSERT_EQ(proposed.has_value(), c.nProposedPort.has_value()) << c.what;
        if (proposed) {
            EXPECT_EQ(proposed->info.nPort, *c.nProposedPort) << c.what;
        }
    }
}

} // namespace
