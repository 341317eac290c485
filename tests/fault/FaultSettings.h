#pragma once
// How long and with which random choices the fault tests run.
//
// In CI they are short. By hand:
//   LANCHAT_FAULT_CYCLES=200 build/tests/fault_tests   the long variant
//   LANCHAT_FAULT_SEED=<n> build/tests/fault_tests   replays a run's choices
// Every test that draws random numbers prints the seed it used.
#include <cstdint>
#include <string>

namespace fault {

// Kill-and-restart cycles, and random connections of the random-bytes test.
int Cycles();

// The seed of this process, from LANCHAT_FAULT_SEED or fresh; printed once.
std::uint64_t Seed();

// "seed N (LANCHAT_FAULT_SEED=N replays it)", for failure messages.
std::string SeedNote();

} // namespace fault
