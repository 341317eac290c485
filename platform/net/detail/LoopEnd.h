#pragma once
// The calls of AtLoopEnd (EventLoop.h) for one thread's loop, held by the
// backend's loop of the thread.
#include <functional>
#include <vector>

namespace loop {

class CLoopEnd {
public:
    CLoopEnd() = default;
    ~CLoopEnd() { RunAll(); }
    CLoopEnd(const CLoopEnd&) = delete;
    CLoopEnd& operator=(const CLoopEnd&) = delete;

    void Add(std::function<void()> fn) { m_calls.push_back(std::move(fn)); }
    /// The last added first; one may add more, which run too.
    void RunAll();

private:
    std::vector<std::function<void()>> m_calls;
};

} // namespace loop
