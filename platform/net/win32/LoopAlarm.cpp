// The timer queue's alarm on the thread's loop window: a SetTimer of its
// own target, killed once it has fired (SetTimer repeats). Its clock ticks
// in steps, so it may fire early, which the queue allows for; a precise
// setting asks for the 1 ms system tick while it stands.
#include "platform/net/detail/EventLoop.h"

#include "platform/net/win32/LoopTargets.h"
#include "platform/net/win32/LoopWindow.h"

#include <mmsystem.h>

#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;

UINT Millis(Clock::duration d)
{
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(d).count();
    return static_cast<UINT>(std::clamp<long long>(ms, 0, USER_TIMER_MAXIMUM));
}

class CWin32LoopAlarm : public loop::CLoopAlarm {
public:
    explicit CWin32LoopAlarm(std::function<void()> onAlarm)
        : m_onAlarm(std::move(onAlarm)), m_hWnd(win32loop::Window()), m_id(win32loop::AddTarget([this] { Fired(); }))
    {
    }
    ~CWin32LoopAlarm() override
    {
        Cancel();
        win32loop::RemoveTarget(m_id);
    }
    CWin32LoopAlarm(const CWin32LoopAlarm&) = delete;
    CWin32LoopAlarm& operator=(const CWin32LoopAlarm&) = delete;

    void Set(Clock::time_point due, bool bPrecise) override
    {
        HoldFineTick(bPrecise);
        SetTimer(m_hWnd, m_id, Millis(due - Clock::now()), nullptr);
    }

    void Cancel() override
    {
        KillTimer(m_hWnd, m_id);
        HoldFineTick(false);
    }

private:
    // The tick stays: the queue most often sets the alarm again at once.
    void Fired()
    {
        KillTimer(m_hWnd, m_id);
        m_onAlarm();
    }

    void HoldFineTick(bool bHold)
    {
        if (bHold == m_bFineTick)
            return;
        m_bFineTick = bHold;
        if (bHold)
            timeBeginPeriod(1);
        else
            timeEndPeriod(1);
    }

    std::function<void()> m_onAlarm;
    // Kept, not looked up: the alarm may go while the thread's loop ends.
    HWND m_hWnd;
    win32loop::TargetId m_id;
    bool m_bFineTick = false;
};

} // namespace

std::unique_ptr<loop::CLoopAlarm> loop::MakeAlarm(std::function<void()> onAlarm)
{
    return std::make_unique<CWin32LoopAlarm>(std::move(onAlarm));
}
