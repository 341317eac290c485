#pragma once
// The session handler's waits and password checks on the event loop of the
// server's thread: a precise timer for each pending wait, and a worker
// pool whose finished jobs come back to the loop in the order they finish.
// Everything still pending when it goes away is dropped unrun.
#include "platform/net/LoopHandOver.h"
#include "platform/net/Timer.h"
#include "server/core/EventLoop.h"
#include "server/core/WorkerPool.h"

#include <chrono>
#include <list>
#include <optional>

class CServerLoop : public IEventLoop {
public:
    explicit CServerLoop(int nWorkers = CWorkerPool::DefaultThreads());
    ~CServerLoop() override;

    std::chrono::steady_clock::time_point Now() const override { return Clock::now(); }
    void After(std::chrono::milliseconds delay, Callback callback) override;
    void Beside(Work work, Callback done) override;

private:
    using Clock = std::chrono::steady_clock;

    // The loop's timers keep equal due times in their order of arrival.
    std::list<std::optional<CTimer>> m_waits;
    CLoopHandOver m_finished;
    // Last, so its threads are gone before anything they reach.
    CWorkerPool m_workers;
};
