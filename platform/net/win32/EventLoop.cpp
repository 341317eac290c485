// The loop services of the shared socket logic on the thread's loop window.
#include "platform/net/detail/EventLoop.h"

#include "platform/net/win32/LoopTargets.h"
#include "platform/net/win32/LoopWindow.h"

namespace loop {

void CallBeforeWaiting(void (*fn)()) { win32loop::SetBeforeWaiting(fn); }

void AtLoopEnd(std::function<void()> fn) { win32loop::AtLoopEnd(std::move(fn)); }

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
