// A wake on Qt's loop: an event posted to an object that lives on the
// making thread, so Qt delivers it there, one allocation a wake; the
// object's end drops the events still queued for it.
#include "platform/net/detail/EventLoop.h"

#include "platform/net/qt/ThreadDispatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

const QEvent::Type kWake = static_cast<QEvent::Type>(QEvent::registerEventType());

class CQtLoopWake : public loop::CLoopWake, public QObject {
public:
    explicit CQtLoopWake(std::function<void()> onWake) : m_onWake(std::move(onWake)) {}

    void Signal() override { QCoreApplication::postEvent(this, new QEvent(kWake)); }

    bool event(QEvent* pEvent) override
    {
        if (pEvent->type() != kWake)
            return QObject::event(pEvent);
        m_onWake();
        return true;
    }

private:
    std::function<void()> m_onWake;
};

} // namespace

std::unique_ptr<loop::CLoopWake> loop::MakeWake(std::function<void()> onWake)
{
    EnsureThreadDispatcher();
    return std::make_unique<CQtLoopWake>(std::move(onWake));
}
