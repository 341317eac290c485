/*
 * Plays connection slots from memory. The script queues arrivals, gaps and closes on a slot, and
 * the handler's Receive calls take them from the front. What the handler does collects in the
 * single m_call record, so BeginCall has to come before each handler call or two calls run
 * together. Receive, Send, LoginId, SetLoginId and ReleaseSlot go through Occupied, which fails
 * the check on a free slot.
 */
#include "ScriptedSlots.h"

#include "protocol/Cp932.h"
#include "FuzzCheck.h"
#include "protocol/Protocol.h"

#include <algorithm>
#include <cstring>

void CScriptedSlots::Accept(int nSlot)
{
    // A taken slot keeps its connection. Serials start at 1 and are not reused, so a reoccupied
    // slot can be told from its earlier connection; a free slot has 0.
    if (!m_slots[nSlot].bOccupied)
        m_slots[nSlot] = CSlot{true, ++m_nLastSerial, {}, {}, false};
}

void CScriptedSlots::Arrive(int nSlot, std::string bytes)
{
    // A stream never delivers zero bytes while it is open.
    if (m_slots[nSlot].bOccupied && !m_slots[nSlot].bClosed && !bytes.empty())
        m_slots[nSlot].arrivals.emplace_back(std::move(bytes));
}

void CScriptedSlots::ArriveWithPrevious(int nSlot, std::string bytes)
{
    auto& arrivals = m_slots[nSlot].arrivals;
    // After a Gap the last entry holds nothing, so the bytes become a new arrival. Arrive also
    // drops them if the slot is free or closed.
    if (!m_slots[nSlot].bClosed && !arrivals.empty() && arrivals.back())
        arrivals.back()->append(bytes);
    else
        Arrive(nSlot, std::move(bytes));
}

void CScriptedSlots::Gap(int nSlot)
{
    if (m_slots[nSlot].bOccupied)
        m_slots[nSlot].arrivals.emplace_back(std::nullopt);
}

// Queued arrivals stay readable; Receive reports the end only once they run out.
void CScriptedSlots::PeerClose(int nSlot) { m_slots[nSlot].bClosed = true; }

void CScriptedSlots::Release(int nSlot) { m_slots[nSlot] = CSlot{}; }

void CScriptedSlots::ReleaseAll()
{
    for (int k = 0; k < kSlotCount; ++k)
        Release(k);
}

void CScriptedSlots::BeginCall(int nSlot)
{
    m_call = CCall{};
    m_call.nSlot = nSlot;
    m_call.bWasOccupied = m_slots[nSlot].bOccupied;
    m_call.loginIdBefore = m_slots[nSlot].loginId;
}

std::vector<int> CScriptedSlots::OccupiedSlots() const
{
    std::vector<int> occupied;
    for (int k = 0; k < kSlotCount; ++k) {
        if (m_slots[k].bOccupied)
            occupied.push_back(k);
    }
    return occupied;
}

CSessionHandler::LogLine CScriptedSlots::LogFn()
{
    return [this](const std::string& line) { m_call.log.push_back(line); };
}

std::intptr_t CScriptedSlots::Serial(int nSlot) const { return m_slots[nSlot].nSerial; }

bool CScriptedSlots::IsOccupied(int nSlot) const
{
    FUZZ_CHECK(nSlot >= 0 && nSlot < kSlotCount);
    return m_slots[nSlot].bOccupied;
}

int CScriptedSlots::Receive(int nSlot, char* pBuffer, int nMaxBytes)
{
    CSlot& slot = Occupied(nSlot);
    FUZZ_CHECK(nMaxBytes > 0 && static_cast<std::size_t>(nMaxBytes) <= protocol::kServerReadSize);
    // With nothing queued, 0 means the peer has closed and -1 that nothing has come yet. A queued
    // gap gives -1 even after a close.
    int nCount = slot.bClosed ? 0 : -1;
    if (!slot.arrivals.empty()) {
        Arrival next = std::move(slot.arrivals.front());
        slot.arrivals.pop_front();
        nCount = -1;
        if (next) {
            // Like a stream: what does not fit stays for the next read.
            std::size_t n = std::min(next->size(), static_cast<std::size_t>(nMaxBytes));
            std::memcpy(pBuffer, next->data(), n);
            // An arrival of 10 bytes read with nMaxBytes 4 delivers 4 and puts the other 6 back in
            // front, ahead of later arrivals.
            if (n < next->size())
                slot.arrivals.emplace_front(next->substr(n));
            nCount = static_cast<int>(n);
        }
    }
    // A read that delivered nothing is recorded too, as an empty string.
    m_call.reads.emplace_back(pBuffer, static_cast<std::size_t>(std::max(nCount, 0)));
    return nCount;
}

void CScriptedSlots::Send(int nSlot, std::string_view bytes)
{
    Occupied(nSlot);
    m_call.sends.emplace_back(nSlot, bytes);
}

std::string CScriptedSlots::LoginId(int nSlot) const { return Occupied(nSlot).loginId; }

void CScriptedSlots::SetLoginId(int nSlot, std::string_view id)
{
    Occupied(nSlot).loginId = id;
    m_call.loginIds.emplace_back(id);
}

void CScriptedSlots::ReleaseSlot(int nSlot)
{
    Occupied(nSlot);
    Release(nSlot);
    ++m_call.nReleases;
    m_call.log.push_back(SJ("切断されました。"));
}

const CScriptedSlots::CSlot& CScriptedSlots::Occupied(int nSlot) const
{
    FUZZ_CHECK(IsOccupied(nSlot));
    return m_slots[nSlot];
}

CScriptedSlots::CSlot& CScriptedSlots::Occupied(int nSlot)
{
    FUZZ_CHECK(IsOccupied(nSlot));
    return m_slots[nSlot];
}
