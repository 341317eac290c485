/*
 * Runs submitted jobs on a fixed set of threads that share one mutex-guarded queue, first in,
 * first out. Both the work and its finished callback run on the worker, outside the lock.
 */
#include "WorkerPool.h"

#include <algorithm>

CWorkerPool::CWorkerPool(int nThreads)
{
    for (int n = 0; n < nThreads; ++n)
        m_threads.emplace_back([this](std::stop_token stop) { Serve(stop); });
}

CWorkerPool::~CWorkerPool()
{
    // All threads are told to stop before clear() joins the first, so they wind down side by side.
    for (auto& thread : m_threads)
        thread.request_stop();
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
    // One core, or an unknown count of 0, gives 1 thread; eight cores give 2.
    return std::clamp(nCores - 1, 1, 2);
}

void CWorkerPool::Serve(std::stop_token stop)
{
    for (;;) {
        CJob job;
        {
            std::unique_lock lock(m_mutex);
            // After a stop request this is still true while jobs are queued, so they run with a
            // stopped token and without their callback.
            if (!m_wake.wait(lock, stop, [this] { return !m_jobs.empty(); }))
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job.work(stop);
        if (!stop.stop_requested())
            job.finished();
    }
}
