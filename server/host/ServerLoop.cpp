#include "server/host/ServerLoop.h"

CServerLoop::CServerLoop(int nWorkers)
    : m_timer([this] { RunDue(); }, CTimer::EPrecision::Precise), m_workers(nWorkers)
{
}

CServerLoop::~CServerLoop() = default;

void CServerLoop::After(std::chrono::milliseconds delay, Callback callback)
{
    m_waits.emplace(Clock::now() + delay, std::move(callback));
    ArmTimer();
}

void CServerLoop::Beside(Work work, Callback done)
{
    m_workers.Submit(std::move(work), [this, done = std::move(done)] { m_finished.Post(done); });
}

void CServerLoop::RunDue()
{
    // A callback may add waits of its own; each due one is taken off first.
    while (!m_waits.empty() && m_waits.begin()->first <= Clock::now()) {
        Callback callback = std::move(m_waits.begin()->second);
        m_waits.erase(m_waits.begin());
        callback();
    }
    ArmTimer();
}

void CServerLoop::ArmTimer()
{
    if (m_waits.empty()) {
        m_timer.Stop();
        return;
    }
    const auto left = m_waits.begin()->first - Clock::now();
    m_timer.StartOnce(std::chrono::ceil<std::chrono::milliseconds>(left));
}
