#pragma once
// What the session handler needs of the server's event loop: waits that let
// every other connection go on, and work run beside the loop. The server
// host implements it (server/host/ServerLoop) over the platform's event loop
// and a worker pool; tests over a queue they run by hand.
#include <chrono>
#include <functional>
#include <stop_token>

class IEventLoop {
public:
    using Callback = std::function<void()>;
    // Runs on a worker thread; a requested stop means the server is going away.
    using Work = std::function<void(std::stop_token)>;

    virtual ~IEventLoop() = default;

    // The loop's clock, the one its waits are measured by.
    virtual std::chrono::steady_clock::time_point Now() const = 0;

    // Runs callback on the loop once delay has passed. A callback still
    // waiting when the loop goes away is destroyed unrun.
    virtual void After(std::chrono::milliseconds delay, Callback callback) = 0;

    // Runs work on a worker thread, then done on the loop. Work never touches
    // what the loop owns: it gets its inputs by value and leaves its results
    // where done finds them.
    virtual void Beside(Work work, Callback done) = 0;
};
