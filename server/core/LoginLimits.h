#pragma once
// How far the server trusts connections that have not logged in yet: how
// many one address may hold open at once, how long each may take to log in
// or register, and whether the machine's own connections are spared.
#include <chrono>
#include <cstdint>

struct SLoginLimits {
    static constexpr int kMaxWaitingLimit = 10;
    static constexpr int kMaxLoginWaitSeconds = 24 * 60 * 60;

    int nMaxWaitingPerAddress = 3;
    std::chrono::seconds loginWait{10 * 60};
    // 127.0.0.0/8: a local user is already on the machine.
    bool bExemptLoopback = true;
    // The first delay of a source or account that keeps failing; tests
    // shorten it.
    std::chrono::milliseconds firstDelay{1000};

    bool IsExempt(std::uint32_t address) const { return bExemptLoopback && (address >> 24) == 127; }

    static bool IsValidMaxWaiting(int n) { return n >= 1 && n <= kMaxWaitingLimit; }
    static bool IsValidLoginWait(int nSeconds) { return nSeconds >= 1 && nSeconds <= kMaxLoginWaitSeconds; }
};
