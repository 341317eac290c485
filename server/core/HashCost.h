#pragma once
#include <cstdint>

// Argon2id cost; the defaults are OWASP's minimum (19 MiB, 2 passes, 1 lane).
struct SHashCost {
    std::uint32_t nMemoryKiB = 19 * 1024;
    std::uint32_t nPasses = 2;
    std::uint32_t nLanes = 1;
};
