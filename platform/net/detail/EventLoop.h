#pragma once
// What the shared loop and socket logic (AsyncSocket.cpp, Socket.cpp,
// SendCoalescer.cpp, the timer queue, the posted calls and messages, the
// hand-over) asks of the backend's event loop, implemented once per
// backend: on Qt's loop in qt/, on a hidden message-only window per thread
// in win32/. Every thread has a loop of its own, made on first use;
// everything here runs on, and belongs to, the calling thread's loop.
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
};

/// A watch with both interests off; onReady must outlive it.
std::unique_ptr<CSocketWatch> WatchSocket(int fd, CSocketWatch::Ready onReady);

/// Runs fn from the calling thread's loop, once, after what is pending now
/// (never from inside Post). Built once above the backends on a CLoopWake.
void Post(std::function<void()> fn);

/// A call of the making thread's loop that any thread may ask for: each
/// Signal makes that loop call it once, later; the calls still due when
/// the wake goes are dropped. Every thread that signals must have stopped
/// before it goes.
class CLoopWake {
public:
    virtual ~CLoopWake() = default;
    /// Safe from any thread; returns at once.
    virtual void Signal() = 0;
};

std::unique_ptr<CLoopWake> MakeWake(std::function<void()> onWake);

/// The one system timer of a thread's timer queue: calls onAlarm from the
/// loop once per setting, at about the time set. It may come early (the
/// queue sets it again for the rest) or late; a precise setting keeps
/// lateness to about a millisecond, a coarse one lets the system bundle
/// wake-ups.
class CLoopAlarm {
public:
    virtual ~CLoopAlarm() = default;
    /// Replaces any earlier setting.
    virtual void Set(std::chrono::steady_clock::time_point due, bool bPrecise) = 0;
    virtual void Cancel() = 0;
};

std::unique_ptr<CLoopAlarm> MakeAlarm(std::function<void()> onAlarm);

/// Makes the calling thread's loop call fn each time it has handled all
/// that is pending and is about to wait (the end of a pass). One hook per
/// thread; asking again with the same fn costs nothing.
void CallBeforeWaiting(void (*fn)());

/// Runs fn when the calling thread's loop ends (the thread's end), before
/// the backend's own parts go; what was asked last runs first.
void AtLoopEnd(std::function<void()> fn);

/// The calling thread's T, made on first use, destroyed when the thread's
/// loop ends. State of a thread lives here, never in a thread_local with a
/// destructor: the emulated thread-local storage of MinGW frees those on a
/// thread's end before their destructors run.
template <class T>
T& ThisThreads()
{
    thread_local T* t_pOwn = nullptr;
    if (!t_pOwn) {
        T* pOwn = new T();
        t_pOwn = pOwn;
        AtLoopEnd([pOwn] {
            delete pOwn;
            t_pOwn = nullptr;
        });
    }
    return *t_pOwn;
}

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
