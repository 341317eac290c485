#pragma once
// The timers of one thread in due order, served by one system timer of
// the thread's loop (CLoopAlarm), the same on every backend. A timer runs
// only once its due time has come, so none fires early, whatever the
// system timer does; equal due times run in the order they were set.
#include "platform/net/detail/EventLoop.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace loop {

/// A timer's place in the queue, owned by the timer.
struct STimerEntry {
    std::chrono::steady_clock::time_point due;
    bool bPrecise = false;
    std::function<void()> onDue;
    // Kept by the queue.
    std::uint64_t nOrder = 0;
    bool bQueued = false;
};

class CTimerQueue {
public:
    /// The calling thread's queue, made on first use.
    static CTimerQueue& ThisThread();

    CTimerQueue();
    CTimerQueue(const CTimerQueue&) = delete;
    CTimerQueue& operator=(const CTimerQueue&) = delete;

    /// Queues the entry for its due time; it must not be queued already.
    void Insert(STimerEntry& entry);
    /// Takes the entry out if it is queued.
    void Remove(STimerEntry& entry);

private:
    using Clock = std::chrono::steady_clock;
    struct EarlierFirst {
        bool operator()(const STimerEntry* pA, const STimerEntry* pB) const;
    };

    void RunDue();
    void Rearm();

    std::set<STimerEntry*, EarlierFirst> m_entries;
    std::uint64_t m_nNextOrder = 0;
    // What the alarm is set for; empty when it is not set.
    std::optional<Clock::time_point> m_armedFor;
    bool m_bArmedPrecise = false;
    std::unique_ptr<CLoopAlarm> m_pAlarm;
};

} // namespace loop
