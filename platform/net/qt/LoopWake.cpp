// A wake on Qt's loop: a queued call to an object that lives on the making
// thread, so Qt runs it there; the object's end drops the calls still due.
#include "platform/net/detail/EventLoop.h"

#include "platform/net/qt/ThreadDispatcher.h"

#include <QObject>

namespace {

class CQtLoopWake : public loop::CLoopWake {
public:
    explicit CQtLoopWake(std::function<void()> onWake) : m_onWake(std::move(onWake)) {}

    void Signal() override
    {
        QMetaObject::invokeMethod(&m_context, [this] { m_onWake(); }, Qt::QueuedConnection);
    }

private:
    std::function<void()> m_onWake;
    // After m_onWake, so that it goes first.
    QObject m_context;
};

} // namespace

std::unique_ptr<loop::CLoopWake> loop::MakeWake(std::function<void()> onWake)
{
    EnsureThreadDispatcher();
    return std::make_unique<CQtLoopWake>(std::move(onWake));
}
