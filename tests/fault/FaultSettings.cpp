/*
 * Takes the length and the seed of the fault tests from the environment, with fallbacks.
 */
#include "FaultSettings.h"

#include <cstdio>
#include <cstdlib>
#include <random>

namespace fault {

namespace {

constexpr int kCiCycles = 50;

std::uint64_t ChooseSeed()
{
    const char* text = std::getenv("LANCHAT_FAULT_SEED");
    // Unset or empty means a fresh seed: one 32-bit draw fills the upper half, a second the lower.
    const std::uint64_t seed = text && *text ? std::strtoull(text, nullptr, 10)
                                             : std::random_device{}() * 4294967296ull +
                                                   std::random_device{}();
    std::printf("fault tests: %s\n", ("seed " + std::to_string(seed)).c_str());
    std::fflush(stdout);
    return seed;
}

} // namespace

int Cycles()
{
    const char* text = std::getenv("LANCHAT_FAULT_CYCLES");
    const int n = text ? std::atoi(text) : 0;
    // atoi gives 0 for text without a number, so "abc", "0" and "-5" all mean 50 cycles.
    return n > 0 ? n : kCiCycles;
}

std::uint64_t Seed()
{
    // The static is initialised once, so all callers share one seed and it is printed a single
    // time.
    static const std::uint64_t seed = ChooseSeed();
    return seed;
}

std::string SeedNote()
{
    const std::string n = std::to_string(Seed());
    return "seed " + n + " (LANCHAT_FAULT_SEED=" + n + " replays it)";
}

} // namespace fault
