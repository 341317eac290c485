#pragma once
// The event loop of a program without windows, such as a server run as a
// service: it needs no display, and it ends when the program is asked to
// stop (SIGINT or SIGTERM on POSIX: Ctrl+C, or the service manager).
#include <functional>
#include <memory>

class CRunLoop {
public:
    /// Sets up the loop for the program's arguments. Make it first, on the
    /// main thread, before any other thread starts: the stop signals are
    /// blocked here so that every later thread inherits the block and none
    /// takes them the default way (ending the program on the spot).
    CRunLoop(int argc, char** argv);
    ~CRunLoop();
    CRunLoop(const CRunLoop&) = delete;
    CRunLoop& operator=(const CRunLoop&) = delete;

    /// Runs the loop until the program is asked to stop, then calls onStop
    /// on the loop's thread and returns the exit code 0. Throws
    /// std::system_error when the stop request cannot be watched.
    int RunUntilStopped(std::function<void()> onStop);

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
