#pragma once
// Callbacks handed over from any thread to run on the thread that made the
// object, from its event loop, one at a time and in the order they were
// handed over. What is still pending when the object goes is dropped unrun.
#include <functional>
#include <memory>

class CLoopHandOver {
public:
    using Callback = std::function<void()>;

    CLoopHandOver();
    /// Every thread that posts must have stopped posting before this runs.
    ~CLoopHandOver();
    CLoopHandOver(const CLoopHandOver&) = delete;
    CLoopHandOver& operator=(const CLoopHandOver&) = delete;

    /// Safe from any thread; returns at once.
    void Post(Callback callback);

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
