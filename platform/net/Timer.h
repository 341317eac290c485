#pragma once
// A timer of the event loop: its callback runs on the thread that made it,
// from that thread's event loop, never from inside Start or Stop. The
// callback may destroy its own timer.
#include <chrono>
#include <functional>
#include <memory>

class CTimer {
public:
    /// No timer fires early; a coarse one may fire a little late, so that
    /// the system can bundle wake-ups, a precise one keeps to about a
    /// millisecond.
    enum class EPrecision { Coarse, Precise };

    explicit CTimer(std::function<void()> onTimeout, EPrecision precision = EPrecision::Coarse);
    ~CTimer();
    CTimer(const CTimer&) = delete;
    CTimer& operator=(const CTimer&) = delete;

    /// Fires once after delay (at once when it is not positive), replacing
    /// whatever the timer was set for.
    void StartOnce(std::chrono::milliseconds delay);
    void Stop();
    /// True while the timer is set to fire.
    bool IsActive() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
