// loop::Post: calls posted on a thread wait in that thread's list, one wake
// of its loop for each, so that each runs after what was queued before it.
#include "platform/net/detail/EventLoop.h"

#include <deque>

namespace {

struct SPostedCalls {
    SPostedCalls() = default;
    SPostedCalls(const SPostedCalls&) = delete;
    SPostedCalls& operator=(const SPostedCalls&) = delete;

    // The call may post more: it is taken off the list first.
    void RunNext()
    {
        if (calls.empty())
            return;
        std::function<void()> call = std::move(calls.front());
        calls.pop_front();
        call();
    }

    std::deque<std::function<void()>> calls;
    std::unique_ptr<loop::CLoopWake> pWake = loop::MakeWake([this] { RunNext(); });
};

} // namespace

void loop::Post(std::function<void()> fn)
{
    SPostedCalls& posted = ThisThreads<SPostedCalls>();
    posted.calls.push_back(std::move(fn));
    posted.pWake->Signal();
}
