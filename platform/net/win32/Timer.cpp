// Timers of the thread's loop window. SetTimer may fire a little early
// (its clock ticks in steps), so every timer keeps its due time by
// steady_clock and, woken before it, sets itself again for the rest. A
// precise timer also asks for the 1 ms system tick while it exists.
#include "platform/net/Timer.h"

#include "platform/net/win32/LoopTargets.h"
#include "platform/net/win32/LoopWindow.h"

#include <mmsystem.h>

#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

UINT Millis(Clock::duration d)
{
    const auto ms = std::chrono::ceil<milliseconds>(d).count();
    return static_cast<UINT>(std::clamp<long long>(ms, 0, USER_TIMER_MAXIMUM));
}

} // namespace

struct CTimer::Impl {
    Impl(std::function<void()> fn, bool bPrecise)
        : onTimeout(std::move(fn)), bTick1ms(bPrecise), id(win32loop::AddTarget([this] { Woken(); }))
    {
        if (bTick1ms)
            timeBeginPeriod(1);
    }
    ~Impl()
    {
        Stop();
        win32loop::RemoveTarget(id);
        if (bTick1ms)
            timeEndPeriod(1);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void Start(milliseconds delay, bool bRepeat)
    {
        interval = std::max(delay, milliseconds(0));
        bRepeating = bRepeat;
        bActive = true;
        due = Clock::now() + interval;
        Arm();
    }

    void Arm() { SetTimer(win32loop::Window(), id, Millis(due - Clock::now()), nullptr); }

    void Stop()
    {
        if (bActive)
            KillTimer(win32loop::Window(), id);
        bActive = false;
    }

    // The callback may destroy the timer: it runs last, from a copy.
    void Woken()
    {
        if (!bActive)
            return;
        const auto now = Clock::now();
        if (now < due)
            return Arm();
        if (bRepeating) {
            due = std::max(due + interval, now);
            Arm();
        } else {
            Stop();
        }
        const std::function<void()> fn = onTimeout;
        fn();
    }

    std::function<void()> onTimeout;
    bool bTick1ms;
    win32loop::TargetId id;
    milliseconds interval{0};
    Clock::time_point due;
    bool bRepeating = false;
    bool bActive = false;
};

CTimer::CTimer(std::function<void()> onTimeout, EPrecision precision)
    : m_pImpl(std::make_unique<Impl>(std::move(onTimeout), precision == EPrecision::Precise))
{
}

CTimer::~CTimer() = default;

void CTimer::StartOnce(std::chrono::milliseconds delay) { m_pImpl->Start(delay, false); }

void CTimer::StartRepeating(std::chrono::milliseconds interval) { m_pImpl->Start(interval, true); }

void CTimer::Stop() { m_pImpl->Stop(); }

bool CTimer::IsActive() const { return m_pImpl->bActive; }
