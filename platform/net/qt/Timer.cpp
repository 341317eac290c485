#include "platform/net/Timer.h"

#include <QTimer>
#include <algorithm>

struct CTimer::Impl {
    QTimer timer;
};

namespace {

// Qt lets a coarse timer fire up to 5 % early so that it can bundle wake-ups;
// asking for delay / 0.95 keeps the earliest of them at the delay itself.
std::chrono::milliseconds QtInterval(const QTimer& timer, std::chrono::milliseconds delay)
{
    if (timer.timerType() != Qt::CoarseTimer)
        return delay;
    return std::chrono::milliseconds((delay.count() * 100 + 94) / 95);
}

void Start(QTimer& timer, std::chrono::milliseconds delay, bool bSingleShot)
{
    timer.setSingleShot(bSingleShot);
    timer.start(QtInterval(timer, std::max(delay, std::chrono::milliseconds(0))));
}

} // namespace

CTimer::CTimer(std::function<void()> onTimeout, EPrecision precision)
    : m_pImpl(std::make_unique<Impl>())
{
    m_pImpl->timer.setTimerType(precision == EPrecision::Precise ? Qt::PreciseTimer : Qt::CoarseTimer);
    QObject::connect(&m_pImpl->timer, &QTimer::timeout, &m_pImpl->timer, std::move(onTimeout));
}

CTimer::~CTimer() = default;

void CTimer::StartOnce(std::chrono::milliseconds delay) { Start(m_pImpl->timer, delay, true); }

void CTimer::StartRepeating(std::chrono::milliseconds interval) { Start(m_pImpl->timer, interval, false); }

void CTimer::Stop() { m_pImpl->timer.stop(); }

bool CTimer::IsActive() const { return m_pImpl->timer.isActive(); }
