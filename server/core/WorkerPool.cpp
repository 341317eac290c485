#include "server/core/WorkerPool.h"

#include "platform/system/SysThread.h"

#include <algorithm>

namespace {

// Below the event loop's thread: a check may wait a little when the core is
// busy, a chat line should not. Where the system refuses, the thread keeps
// the normal priority, which costs only that advantage.
void LowerPriority() { static_cast<void>(systhread::LowerPriority()); }

} // namespace

CWorkerPool::CWorkerPool(int nThreads)
{
    for (int n = 0; n < nThreads; ++n)
        m_threads.emplace_back([this](std::stop_token stop) { Serve(stop); });
}

CWorkerPool::~CWorkerPool()
{
    {
        std::scoped_lock lock(m_mutex);
        m_bStopping = true;
    }
    for (auto& thread : m_threads)
        thread.request_stop();
    m_wake.notify_all();
    m_threads.clear();
}

void CWorkerPool::Submit(Work work, Finished finished)
{
    {
        std::scoped_lock lock(m_mutex);
        m_jobs.push_back({std::move(work), std::move(finished)});
    }
    m_wake.notify_one();
}

int CWorkerPool::DefaultThreads()
{
    const int nCores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(nCores - 1, 1, 2);
}

void CWorkerPool::Serve(std::stop_token stop)
{
    LowerPriority();
    for (;;) {
        SJob job;
        {
            std::unique_lock lock(m_mutex);
            // A stop wins over waiting jobs: they are dropped with the pool.
            m_wake.wait(lock, [this] { return m_bStopping || !m_jobs.empty(); });
            if (m_bStopping)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job.work(stop);
        if (!stop.stop_requested())
            job.finished();
    }
}
