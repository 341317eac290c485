/*
 * Keeps one entry in the timer queue of the thread that made the timer; the queue runs the
 * callback when the entry is due.
 */
#include "platform/net/Timer.h"

#include "platform/net/detail/TimerQueue.h"

#include <algorithm>

struct CTimer::Impl {
    ~Impl() { queue.Remove(entry); }

    loop::CTimerQueue& queue = loop::CTimerQueue::ThisThread();
    loop::STimerEntry entry;
};

CTimer::CTimer(std::function<void()> onTimeout, EPrecision precision) : m_pImpl(std::make_unique<Impl>())
{
    m_pImpl->entry.onDue = std::move(onTimeout);
    m_pImpl->entry.bPrecise = precision == EPrecision::Precise;
}

CTimer::~CTimer() = default;

void CTimer::StartOnce(std::chrono::milliseconds delay)
{
    // The queue sorts by due time, so the entry must be out while that changes. A negative delay
    // counts as 0.
    m_pImpl->queue.Remove(m_pImpl->entry);
    m_pImpl->entry.due = std::chrono::steady_clock::now() + std::max(delay, std::chrono::milliseconds(0));
    m_pImpl->queue.Insert(m_pImpl->entry);
}

void CTimer::Stop() { m_pImpl->queue.Remove(m_pImpl->entry); }

bool CTimer::IsActive() const { return m_pImpl->entry.bQueued; }
