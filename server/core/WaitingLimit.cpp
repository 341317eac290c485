/*
 * Limits the connections that have no login ID yet in two ways: by their number per address on
 * arrival, and by a deadline per slot afterwards. Start sets the deadline, Overdue reports it once
 * and clears it, and NextDeadline tells when the earliest one falls due.
 */
#include "server/core/WaitingLimit.h"

bool CWaitingLimit::Admits(int nSlot) const
{
    const std::uint32_t address = m_slots.PeerAddress(nSlot);
    if (m_limits.IsExempt(address))
        return true;
    // The newcomer itself is left out, so with a limit of 3 it may join two others but not three.
    int nOthers = 0;
    for (int k = 0; k < ISlotTable::kSlotCount; ++k)
        nOthers += k != nSlot && IsWaiting(k) && m_slots.PeerAddress(k) == address;
    return nOthers < m_limits.nMaxWaitingPerAddress;
}

void CWaitingLimit::Start(int nSlot, Clock::time_point now)
{
    // The serial ties the deadline to this connection; a later one in the same slot does not
    // inherit it.
    if (!m_limits.IsExempt(m_slots.PeerAddress(nSlot)))
        m_deadlines[static_cast<std::size_t>(nSlot)] = {m_slots.Serial(nSlot), now + m_limits.loginWait};
}

std::vector<int> CWaitingLimit::Overdue(Clock::time_point now)
{
    std::vector<int> overdue;
    for (int k = 0; k < ISlotTable::kSlotCount; ++k) {
        SDeadline& deadline = m_deadlines[static_cast<std::size_t>(k)];
        // A connection gone, or logged in, has nothing left to wait for.
        if (deadline.nSerial != 0 && (deadline.nSerial != m_slots.Serial(k) || !IsWaiting(k)))
            deadline = {};
        if (deadline.nSerial != 0 && deadline.at <= now) {
            overdue.push_back(k);
            deadline = {};
        }
    }
    return overdue;
}

bool CWaitingLimit::NextDeadline(Clock::time_point& when) const
{
    bool bAny = false;
    for (const SDeadline& deadline : m_deadlines) {
        if (deadline.nSerial != 0 && (!bAny || deadline.at < when)) {
            when = deadline.at;
            bAny = true;
        }
    }
    return bAny;
}

bool CWaitingLimit::IsWaiting(int nSlot) const
{
    return m_slots.IsOccupied(nSlot) && m_slots.LoginId(nSlot).empty();
}
