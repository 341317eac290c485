#pragma once
// A registration or login exchange written as one coroutine in the order of
// its steps: each pause or password check suspends it, and the event loop
// resumes it, so other connections are served meanwhile.
//
//   CExchangeTask Greet(...) { co_await Pause(m_loop, 1000ms); ... }
//   Greet(...).Start([] { /* it threw: end the connection */ });
#include "server/core/EventLoop.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

class CExchangeTask {
public:
    struct promise_type {
        std::function<void()> onFailure;

        CExchangeTask get_return_object()
        {
            return CExchangeTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // The frame frees itself at the end: nobody waits for the result.
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception()
        {
            if (onFailure)
                onFailure();
        }
    };

    CExchangeTask(CExchangeTask&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    CExchangeTask(const CExchangeTask&) = delete;
    CExchangeTask& operator=(const CExchangeTask&) = delete;
    CExchangeTask& operator=(CExchangeTask&&) = delete;
    ~CExchangeTask()
    {
        if (m_handle)
            m_handle.destroy();
    }

    // Runs the exchange up to its first wait; onFailure runs if it throws.
    void Start(std::function<void()> onFailure)
    {
        m_handle.promise().onFailure = std::move(onFailure);
        std::exchange(m_handle, {}).resume();
    }

private:
    explicit CExchangeTask(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}

    std::coroutine_handle<promise_type> m_handle;
};

namespace exchange_detail {

// Owns a suspended exchange until the loop resumes it; a wait that never
// ends, because the loop went away, frees the frame instead.
class CSuspendedExchange {
public:
    explicit CSuspendedExchange(std::coroutine_handle<> handle) : m_handle(handle) {}
    CSuspendedExchange(const CSuspendedExchange&) = delete;
    CSuspendedExchange& operator=(const CSuspendedExchange&) = delete;
    ~CSuspendedExchange()
    {
        if (m_handle)
            m_handle.destroy();
    }
    void Resume() { std::exchange(m_handle, {}).resume(); }

private:
    std::coroutine_handle<> m_handle;
};

// The loop's callbacks must be copyable; the shared pointer keeps one owner.
inline IEventLoop::Callback Resumer(std::coroutine_handle<> handle)
{
    return [pSuspended = std::make_shared<CSuspendedExchange>(handle)] { pSuspended->Resume(); };
}

} // namespace exchange_detail

// co_await PauseThen(loop, delay, then): the exchange goes on once delay has
// passed, with the result of then(), called at that moment.
template <class Then>
auto PauseThen(IEventLoop& loop, std::chrono::milliseconds delay, Then then)
{
    struct SAwaiter {
        IEventLoop& loop;
        std::chrono::milliseconds delay;
        Then then;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle)
        {
            loop.After(delay, exchange_detail::Resumer(handle));
        }
        auto await_resume() { return then(); }
    };
    return SAwaiter{loop, delay, std::move(then)};
}

// co_await Pause(loop, delay): the exchange goes on once delay has passed.
inline auto Pause(IEventLoop& loop, std::chrono::milliseconds delay)
{
    return PauseThen(loop, delay, [] {});
}

// co_await Beside(loop, job): job.Run(stop) runs on a worker thread, and the
// exchange goes on with the finished job. An exception of Run comes out here.
template <class Job>
auto Beside(IEventLoop& loop, Job job)
{
    struct SState {
        Job job;
        std::exception_ptr error;
    };
    struct SAwaiter {
        IEventLoop& loop;
        std::shared_ptr<SState> pState;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle)
        {
            loop.Beside(
                [pState = pState](std::stop_token stop) {
                    try {
                        pState->job.Run(stop);
                    } catch (...) {
                        pState->error = std::current_exception();
                    }
                },
                exchange_detail::Resumer(handle));
        }
        Job await_resume()
        {
            if (pState->error)
                std::rethrow_exception(pState->error);
            return std::move(pState->job);
        }
    };
    return SAwaiter{loop, std::make_shared<SState>(SState{std::move(job), nullptr})};
}
