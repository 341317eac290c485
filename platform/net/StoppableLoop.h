#pragma once
// The calling thread's event loop run until another thread asks it to stop,
// as a service's controls do: they come on the service manager's thread.
#include <memory>

class CStoppableLoop {
public:
    /// Belongs to the calling thread's loop.
    CStoppableLoop();
    /// Every thread that calls Stop must have stopped calling before this runs.
    ~CStoppableLoop();
    CStoppableLoop(const CStoppableLoop&) = delete;
    CStoppableLoop& operator=(const CStoppableLoop&) = delete;

    /// Handles the thread's events until Stop; returns at once when Stop
    /// came before.
    void Run();
    /// Safe from any thread; Run returns once the loop has taken it.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
