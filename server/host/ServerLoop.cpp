#include "server/host/ServerLoop.h"

#include <QObject>
#include <QTimer>

CServerLoop::CServerLoop(int nWorkers)
    : m_pContext(std::make_unique<QObject>()), m_pTimer(new QTimer(m_pContext.get())),
      m_workers(nWorkers)
{
    m_pTimer->setSingleShot(true);
    m_pTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_pTimer, &QTimer::timeout, m_pContext.get(), [this] { RunDue(); });
}

CServerLoop::~CServerLoop() = default;

void CServerLoop::After(std::chrono::milliseconds delay, Callback callback)
{
    m_waits.emplace(Clock::now() + delay, std::move(callback));
    ArmTimer();
}

void CServerLoop::Beside(Work work, Callback done)
{
    m_workers.Submit(std::move(work), [this, done = std::move(done)] {
        std::scoped_lock lock(m_mutex);
        m_finished.push_back(done);
        // One wake-up carries every job finished before the loop gets to it.
        if (m_finished.size() == 1)
            QMetaObject::invokeMethod(m_pContext.get(), [this] { RunFinished(); },
                                      Qt::QueuedConnection);
    });
}

void CServerLoop::RunDue()
{
    // A callback may add waits of its own; each due one is taken off first.
    while (!m_waits.empty() && m_waits.begin()->first <= Clock::now()) {
        Callback callback = std::move(m_waits.begin()->second);
        m_waits.erase(m_waits.begin());
        callback();
    }
    ArmTimer();
}

void CServerLoop::ArmTimer()
{
    if (m_waits.empty()) {
        m_pTimer->stop();
        return;
    }
    const auto left = m_waits.begin()->first - Clock::now();
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left);
    m_pTimer->start(std::max<std::chrono::milliseconds>(ms, std::chrono::milliseconds(0)));
}

void CServerLoop::RunFinished()
{
    std::vector<Callback> finished;
    {
        std::scoped_lock lock(m_mutex);
        finished.swap(m_finished);
    }
    for (auto& done : finished)
        done();
}
