#include "platform/net/StoppableLoop.h"

#include "platform/net/LoopHandOver.h"
#include "platform/net/detail/EventLoop.h"

struct CStoppableLoop::Impl {
    // Set and read on the loop's thread only: a stop taken before Run,
    // while the thread handled events of its own, is not lost.
    bool bStopped = false;
    loop::CNestedLoop loop;
    CLoopHandOver handOver;
};

CStoppableLoop::CStoppableLoop() : m_pImpl(std::make_unique<Impl>()) {}

CStoppableLoop::~CStoppableLoop() = default;

void CStoppableLoop::Run()
{
    if (!m_pImpl->bStopped)
        m_pImpl->loop.Run();
}

void CStoppableLoop::Stop()
{
    m_pImpl->handOver.Post([pImpl = m_pImpl.get()] {
        pImpl->bStopped = true;
        pImpl->loop.Quit();
    });
}
