// The loop services of the shared socket logic on the thread's loop window.
#include "platform/net/detail/EventLoop.h"

#include "platform/net/win32/LoopTargets.h"
#include "platform/net/win32/LoopWindow.h"

#include <deque>

namespace loop {

namespace {

// Calls posted on this thread, run one per wake in posting order.
struct SPostedCalls {
    SPostedCalls() : id(win32loop::AddTarget([this] { RunNext(); })) {}
    ~SPostedCalls() { win32loop::RemoveTarget(id); }
    SPostedCalls(const SPostedCalls&) = delete;
    SPostedCalls& operator=(const SPostedCalls&) = delete;

    void RunNext()
    {
        if (calls.empty())
            return;
        std::function<void()> call = std::move(calls.front());
        calls.pop_front();
        call();
    }

    win32loop::TargetId id;
    std::deque<std::function<void()>> calls;
};

SPostedCalls& ThisThreadsCalls()
{
    thread_local SPostedCalls calls;
    return calls;
}

} // namespace

void Post(std::function<void()> fn)
{
    SPostedCalls& posted = ThisThreadsCalls();
    posted.calls.push_back(std::move(fn));
    win32loop::Wake(win32loop::Window(), posted.id);
}

void CallBeforeWaiting(void (*fn)()) { win32loop::SetBeforeWaiting(fn); }

struct CNestedLoop::Impl {
    bool bDone = false;
};

CNestedLoop::CNestedLoop() : m_pImpl(std::make_unique<Impl>()) {}

CNestedLoop::~CNestedLoop() = default;

void CNestedLoop::Run()
{
    m_pImpl->bDone = false;
    win32loop::PumpUntil(m_pImpl->bDone);
}

void CNestedLoop::Quit() { m_pImpl->bDone = true; }

void ProcessEvents(std::chrono::milliseconds maxWait)
{
    win32loop::PumpFor(static_cast<DWORD>(maxWait.count()));
}

} // namespace loop
