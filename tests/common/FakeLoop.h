#pragma once
// The event loop run by hand: waits and worker jobs queue up by their due
// time on a virtual clock, and run on this thread, a job's work and its
// completion together. Whatever is still queued is dropped with the loop,
// as the server's own loop drops it.
#include "server/core/EventLoop.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>

class CFakeLoop : public IEventLoop {
public:
    void After(std::chrono::milliseconds delay, Callback callback) override
    {
        m_queue.emplace(m_now + delay, CItem{std::move(callback), false});
    }

    void Beside(Work work, Callback done) override
    {
        m_queue.emplace(m_now, CItem{[work, done] {
                                         work(std::stop_token{});
                                         done();
                                     },
                                     true});
    }

    // Runs the earliest item; false when nothing is queued.
    bool RunNext()
    {
        if (m_queue.empty())
            return false;
        auto node = m_queue.extract(m_queue.begin());
        m_now = node.key();
        node.mapped().run();
        return true;
    }

    void RunAll()
    {
        while (RunNext()) {
        }
    }

    // Runs what is due up to at, then stands at it.
    void RunUntil(std::chrono::steady_clock::time_point at)
    {
        while (!m_queue.empty() && m_queue.begin()->first <= at.time_since_epoch())
            RunNext();
        m_now = std::max(m_now, std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()));
    }
    void RunFor(std::chrono::milliseconds span) { RunUntil(Now() + span); }

    bool IsJobNext() const { return !m_queue.empty() && m_queue.begin()->second.bJob; }
    std::chrono::steady_clock::time_point Now() const override
    {
        return std::chrono::steady_clock::time_point(m_now);
    }

private:
    struct CItem {
        Callback run;
        bool bJob;
    };
    std::chrono::milliseconds m_now{0};
    std::multimap<std::chrono::milliseconds, CItem> m_queue;
};
