// kill -9 of the real program at chosen moments of its start-ups, its
// registrations and its logins, then a restart, for fault::Cycles() runs
// (50 in CI; LANCHAT_FAULT_CYCLES=200 by hand). The program keeps its real
// pauses, so a run costs a few seconds; the kills aim at the rewrites.
#include "FaultSettings.h"
#include "KilledFolder.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

TEST(KillRestart, EveryAccountThatGotItsFinalOkLivesThroughEveryKill)
{
    std::mt19937_64 rng(fault::Seed());
    SCOPED_TRACE(fault::SeedNote());
    SKillSummary summary;
    const auto began = Clock::now();
    int nDone = 0;
    while (nDone < fault::Cycles() && !HasFailure()) {
        CKilledFolder folder(rng, summary);
        const int nCycles = std::min(CKilledFolder::kMaxCycles, fault::Cycles() - nDone);
        for (int k = 0; k < nCycles && !HasFailure(); ++k, ++nDone) {
            SCOPED_TRACE("cycle " + std::to_string(nDone));
            folder.RunCycle();
        }
        folder.Finish();
    }
    const auto seconds = std::chrono::duration<double>(Clock::now() - began).count();
    std::printf("%d cycles in %.1f s; %s\n", nDone, seconds, summary.Text().c_str());
    EXPECT_GT(summary.nConfirmed, 0);
}

} // namespace
