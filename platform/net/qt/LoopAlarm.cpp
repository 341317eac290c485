// The timer queue's alarm on Qt's loop: one single-shot QTimer.
#include "platform/net/detail/EventLoop.h"

#include "platform/net/qt/ThreadDispatcher.h"

#include <QTimer>
#include <algorithm>

namespace {

using std::chrono::milliseconds;

class CQtLoopAlarm : public loop::CLoopAlarm {
public:
    explicit CQtLoopAlarm(std::function<void()> onAlarm)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(onAlarm));
    }

    void Set(std::chrono::steady_clock::time_point due, bool bPrecise) override
    {
        const auto left = std::chrono::ceil<milliseconds>(due - std::chrono::steady_clock::now());
        m_timer.setTimerType(bPrecise ? Qt::PreciseTimer : Qt::CoarseTimer);
        m_timer.start(bPrecise ? std::max(left, milliseconds(0)) : CoarseInterval(left));
    }

    void Cancel() override { m_timer.stop(); }

private:
    // Qt lets a coarse timer fire up to 5 % early; asking for left / 0.95
    // keeps the earliest of them at the due time, with no second wake-up.
    static milliseconds CoarseInterval(milliseconds left)
    {
        return milliseconds((std::max<milliseconds::rep>(left.count(), 0) * 100 + 94) / 95);
    }

    QTimer m_timer;
};

} // namespace

std::unique_ptr<loop::CLoopAlarm> loop::MakeAlarm(std::function<void()> onAlarm)
{
    EnsureThreadDispatcher();
    return std::make_unique<CQtLoopAlarm>(std::move(onAlarm));
}
