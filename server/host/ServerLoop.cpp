#include "server/host/ServerLoop.h"

CServerLoop::CServerLoop(int nWorkers) : m_workers(nWorkers) {}

CServerLoop::~CServerLoop() = default;

// A wait's timer goes as it fires; its callback runs from a copy.
void CServerLoop::After(std::chrono::milliseconds delay, Callback callback)
{
    const auto it = m_waits.emplace(m_waits.end());
    it->emplace(
        [this, it, callback = std::move(callback)] {
            const Callback run = callback;
            m_waits.erase(it);
            run();
        },
        CTimer::EPrecision::Precise);
    (*it)->StartOnce(delay);
}

void CServerLoop::Beside(Work work, Callback done)
{
    m_workers.Submit(std::move(work), [this, done = std::move(done)] { m_finished.Post(done); });
}
