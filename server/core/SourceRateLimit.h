#pragma once
// How often the server answers one sender: a few answers per second each,
// so that nobody can make it a source of a flood. The rest go unanswered.
#include "server/core/RecentTable.h"

#include <chrono>
#include <cstdint>

class CSourceRateLimit {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kPerWindow = 8;
    static constexpr std::chrono::seconds kWindow{1};
    // Senders kept at most; a sender is forgotten once a window has passed
    // without a query, and past the limit new senders go unanswered.
    static constexpr std::size_t kMaxSources = 4096;

    // Whether source (an IPv4 address) may have one more answer at now;
    // counts it when it may.
    bool Allow(std::uint32_t source, Clock::time_point now);

private:
    struct SWindow {
        Clock::time_point start;
        int nCount = 0;
    };

    CRecentTable<std::uint32_t, SWindow> m_windows{kMaxSources, kWindow};
};
