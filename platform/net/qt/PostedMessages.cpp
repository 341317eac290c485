/*
 * Queues messages on Qt's event loop. Post wraps each one in an event for a private receiver
 * object, and the loop later hands it to the dispatch callback on the thread that made the queue,
 * so nothing is dispatched inside Post itself. Discard drops what is still waiting.
 */
#include "platform/net/PostedMessages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

const QEvent::Type kPostedMessage = static_cast<QEvent::Type>(QEvent::registerEventType());

struct SPostedMessageEvent : QEvent {
    SPostedMessageEvent(UINT nMessage, WPARAM wp, LPARAM lp)
        : QEvent(kPostedMessage), nMsg(nMessage), wParam(wp), lParam(lp)
    {
    }
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
};

// Qt delivers events posted to one receiver with one priority in posting
// order, also from nested event loops; that is the whole FIFO guarantee.
class MessageTarget : public QObject {
public:
    explicit MessageTarget(CMessageQueue::Dispatch dispatch) : m_dispatch(std::move(dispatch)) {}

    bool event(QEvent* e) override
    {
        if (e->type() != kPostedMessage)
            return QObject::event(e);
        auto* m = static_cast<SPostedMessageEvent*>(e);
        m_dispatch(m->nMsg, m->wParam, m->lParam);
        return true;
    }

private:
    CMessageQueue::Dispatch m_dispatch;
};

} // namespace

struct CMessageQueue::Impl {
    explicit Impl(Dispatch dispatch) : target(std::move(dispatch)) {}
    MessageTarget target;
};

CMessageQueue::CMessageQueue(Dispatch dispatch) : m_pImpl(std::make_unique<Impl>(std::move(dispatch))) {}

CMessageQueue::~CMessageQueue() = default;

void CMessageQueue::Post(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Qt owns the event from here and deletes it after delivery or removal, so it must come from
    // the heap.
    QCoreApplication::postEvent(&m_pImpl->target, new SPostedMessageEvent(nMsg, wParam, lParam));
}

void CMessageQueue::Discard()
{
    // The type limits this to queued messages; other events posted to the target stay.
    QCoreApplication::removePostedEvents(&m_pImpl->target, kPostedMessage);
}
