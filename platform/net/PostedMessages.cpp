#include "platform/net/PostedMessages.h"

#include "platform/net/detail/EventLoop.h"

#include <deque>

namespace {

struct SMessage {
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
};

} // namespace

// The messages wait here, so that Discard can drop them; one wake of the
// queue per message hands over the oldest, which keeps posting order, in
// nested loops too.
struct CMessageQueue::Impl {
    explicit Impl(Dispatch fn) : dispatch(std::move(fn)) {}

    // The handler may destroy the queue: it is the last thing done here.
    void HandleNext()
    {
        if (messages.empty())
            return;
        const SMessage m = messages.front();
        messages.pop_front();
        dispatch(m.nMsg, m.wParam, m.lParam);
    }

    Dispatch dispatch;
    std::deque<SMessage> messages;
    // Last: it goes first, so no wake comes for a queue that is gone.
    std::unique_ptr<loop::CLoopWake> pWake = loop::MakeWake([this] { HandleNext(); });
};

CMessageQueue::CMessageQueue(Dispatch dispatch) : m_pImpl(std::make_unique<Impl>(std::move(dispatch))) {}

CMessageQueue::~CMessageQueue() = default;

void CMessageQueue::Post(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    m_pImpl->messages.push_back({nMsg, wParam, lParam});
    m_pImpl->pWake->Signal();
}

void CMessageQueue::Discard() { m_pImpl->messages.clear(); }
