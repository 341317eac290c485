#pragma once
// A few threads that run jobs in the order they were handed over. Kept small
// on purpose: a password check holds 19 MiB while it runs, so the number of
// threads bounds the memory of every check in flight.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

class CWorkerPool {
public:
    using Work = std::function<void(std::stop_token)>;
    // Called on the worker thread once the work is done.
    using Finished = std::function<void()>;

    explicit CWorkerPool(int nThreads);
    // Jobs not yet started are dropped; running ones are asked to stop and
    // waited for, so no thread outlives the pool.
    ~CWorkerPool();
    CWorkerPool(const CWorkerPool&) = delete;
    CWorkerPool& operator=(const CWorkerPool&) = delete;

    void Submit(Work work, Finished finished);

    // One thread per spare core, one at least, two at most.
    static int DefaultThreads();

private:
    struct SJob {
        Work work;
        Finished finished;
    };

    void Serve(std::stop_token stop);

    std::mutex m_mutex;
    // A plain condition and flag, not a wait on the stop token: that wait
    // registers a stop callback, whose removal during a stop blocks on a
    // semaphore that MinGW's GCC 12 can leave asleep forever (no futex there,
    // and its fallback loses a wake-up between check and sleep).
    std::condition_variable m_wake;
    bool m_bStopping = false;
    std::deque<SJob> m_jobs;
    // Last, so the threads stop before the queue they read goes away.
    std::vector<std::jthread> m_threads;
};
