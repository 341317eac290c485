#include "platform/net/detail/TimerQueue.h"

namespace loop {

bool CTimerQueue::EarlierFirst::operator()(const STimerEntry* pA, const STimerEntry* pB) const
{
    if (pA->due != pB->due)
        return pA->due < pB->due;
    return pA->nOrder < pB->nOrder;
}

CTimerQueue& CTimerQueue::ThisThread() { return ThisThreads<CTimerQueue>(); }

CTimerQueue::CTimerQueue() : m_pAlarm(MakeAlarm([this] { RunDue(); })) {}

void CTimerQueue::Insert(STimerEntry& entry)
{
    entry.nOrder = m_nNextOrder++;
    entry.bQueued = true;
    m_entries.insert(&entry);
    Rearm();
}

void CTimerQueue::Remove(STimerEntry& entry)
{
    if (!entry.bQueued)
        return;
    m_entries.erase(&entry);
    entry.bQueued = false;
    Rearm();
}

// What was due when the alarm came, each taken out before it runs: its
// callback may set, stop or destroy any timer, itself too, or run a nested
// loop that comes back here. One started meanwhile waits for the next pass.
void CTimerQueue::RunDue()
{
    m_armedFor.reset();
    const Clock::time_point now = Clock::now();
    while (!m_entries.empty() && (*m_entries.begin())->due <= now) {
        STimerEntry& entry = **m_entries.begin();
        m_entries.erase(m_entries.begin());
        entry.bQueued = false;
        const std::function<void()> onDue = entry.onDue;
        onDue();
    }
    Rearm();
}

void CTimerQueue::Rearm()
{
    if (m_entries.empty()) {
        if (m_armedFor)
            m_pAlarm->Cancel();
        m_armedFor.reset();
        return;
    }
    const STimerEntry& first = **m_entries.begin();
    if (m_armedFor == first.due && m_bArmedPrecise == first.bPrecise)
        return;
    m_pAlarm->Set(first.due, first.bPrecise);
    m_armedFor = first.due;
    m_bArmedPrecise = first.bPrecise;
}

} // namespace loop
