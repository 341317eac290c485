#pragma once
// What the shared socket logic (AsyncSocket.cpp, Socket.cpp,
// SendCoalescer.cpp) asks of the backend's event loop, implemented once
// per backend: qt/EventLoop.cpp on Qt's loop, win32/EventLoop.cpp on a
// hidden message-only window per thread. Everything here runs on, and
// belongs to, the calling thread's loop.
#include <chrono>
#include <functional>
#include <memory>

namespace loop {

/// Watches one open socket for readiness on the loop that made it.
class CSocketWatch {
public:
    /// Called from the loop with true for writable, false for readable
    /// (a pending connection, bytes, the peer's close or an error).
    using Ready = std::function<void(bool bWritable)>;

    virtual ~CSocketWatch() = default;
    /// Which readiness to report. Reporting is level-triggered: as long as
    /// an interest is on and the socket stays ready, the call comes again
    /// on each pass of the loop.
    virtual void Want(bool bRead, bool bWrite) = 0;
    /// Runs fn from the loop later, unless the watch goes first.
    virtual void RunLater(std::function<void()> fn) = 0;
};

/// A watch with both interests off; onReady must outlive it.
std::unique_ptr<CSocketWatch> WatchSocket(int fd, CSocketWatch::Ready onReady);

/// Runs fn from the calling thread's loop, once, after what is pending now.
void Post(std::function<void()> fn);

/// Makes the calling thread's loop call fn each time it has handled all
/// that is pending and is about to wait (the end of a pass). One hook per
/// thread; asking again with the same fn costs nothing.
void CallBeforeWaiting(void (*fn)());

/// A loop inside a handler, for a call that waits while the thread keeps
/// dispatching; Quit comes from a handler that the running loop calls.
class CNestedLoop {
public:
    CNestedLoop();
    ~CNestedLoop();
    CNestedLoop(const CNestedLoop&) = delete;
    CNestedLoop& operator=(const CNestedLoop&) = delete;

    void Run();
    void Quit();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

/// Handles what is pending for the calling thread, for up to maxWait (a
/// backend may sleep that long while nothing comes); for tests that wait
/// on the loop.
void ProcessEvents(std::chrono::milliseconds maxWait);

} // namespace loop
