// A wake on the thread's loop window: a target of the making thread's
// window, woken by a message posted to that window, which is safe from any
// thread; a wake that outlives its target finds nothing.
#include "platform/net/detail/EventLoop.h"

#include "platform/net/win32/LoopTargets.h"

namespace {

class CWin32LoopWake : public loop::CLoopWake {
public:
    explicit CWin32LoopWake(std::function<void()> onWake)
        : m_hWindow(win32loop::ThisThreadWindow()), m_id(win32loop::AddTarget(std::move(onWake)))
    {
    }
    ~CWin32LoopWake() override { win32loop::RemoveTarget(m_id); }
    CWin32LoopWake(const CWin32LoopWake&) = delete;
    CWin32LoopWake& operator=(const CWin32LoopWake&) = delete;

    void Signal() override { win32loop::Wake(m_hWindow, m_id); }

private:
    void* m_hWindow;
    win32loop::TargetId m_id;
};

} // namespace

std::unique_ptr<loop::CLoopWake> loop::MakeWake(std::function<void()> onWake)
{
    return std::make_unique<CWin32LoopWake>(std::move(onWake));
}
