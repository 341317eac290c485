#include "platform/net/Timer.h"

#include <QTimer>
#include <algorithm>

struct CTimer::Impl {
    QTimer timer;
};

namespace {

void Start(QTimer& timer, std::chrono::milliseconds delay, bool bSingleShot)
{
    timer.setSingleShot(bSingleShot);
    timer.start(std::max(delay, std::chrono::milliseconds(0)));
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
