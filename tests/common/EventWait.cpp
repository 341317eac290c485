/*
 * Runs the event loop in 10 ms slices on the calling thread until a condition holds or a time
 * measured on the steady clock has passed.
 */
#include "EventWait.h"

#include "platform/net/detail/EventLoop.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kSlice(10);

} // namespace

bool WaitUntil(const std::function<bool()>& pred, int timeoutMs)
{
    const auto start = Clock::now();
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // timeout of 0.
    while (!pred()) {
        if (Clock::now() - start > std::chrono::milliseconds(timeoutMs))
            return false;
        loop::ProcessEvents(kSlice);
    }
    return true;
}

void RunEventsFor(int ms)
{
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::milliseconds(ms))
        loop::ProcessEvents(kSlice);
}

void ProcessPendingEvents() { loop::ProcessEvents(std::chrono::milliseconds(0)); }
