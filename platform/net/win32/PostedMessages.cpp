#include "platform/net/PostedMessages.h"

#include "platform/net/win32/LoopTargets.h"

#include <deque>

namespace {

struct SMessage {
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
};

} // namespace

// One wake per message through the thread's window, whose queue keeps
// posting order also in nested loops; the messages themselves wait here, so
// that Discard can drop them.
struct CMessageQueue::Impl {
    explicit Impl(Dispatch fn) : dispatch(std::move(fn)), id(win32loop::AddTarget([this] { HandleNext(); })) {}
    ~Impl() { win32loop::RemoveTarget(id); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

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
    win32loop::TargetId id;
};

CMessageQueue::CMessageQueue(Dispatch dispatch) : m_pImpl(std::make_unique<Impl>(std::move(dispatch))) {}

CMessageQueue::~CMessageQueue() = default;

void CMessageQueue::Post(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    m_pImpl->messages.push_back({nMsg, wParam, lParam});
    win32loop::Wake(win32loop::ThisThreadWindow(), m_pImpl->id);
}

void CMessageQueue::Discard() { m_pImpl->messages.clear(); }
