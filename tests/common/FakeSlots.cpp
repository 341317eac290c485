/*
 * Plays the server's connection table in memory and records what the handler does with it. Tests
 * queue arrivals per slot, Receive takes them from the front, and sends, releases and other calls
 * go into public lists. Handler calls that need a live connection pass through Occupied, which
 * notes a misuse but still lets the call go on.
 */
#include "FakeSlots.h"

#include "protocol/Cp932.h"
#include "protocol/Protocol.h"

#include <algorithm>
#include <cstring>

void CFakeSlots::Occupy(std::initializer_list<int> slots, std::uint32_t address)
{
    // The pre-increment makes the first serial 1, so 0 remains the serial of a free slot. The
    // fresh CSlot also drops old arrivals and the closed mark.
    for (int k : slots)
        m_slots.at(k) = CSlot{true, ++s_nLastSerial, {}, {}, false, address};
}

void CFakeSlots::Free(int nSlot) { m_slots.at(nSlot) = CSlot{}; }

void CFakeSlots::FreeAll()
{
    for (int k = 0; k < kSlotCount; ++k)
        Free(k);
}

void CFakeSlots::Script(int nSlot, const std::vector<Arrival>& arrivals)
{
    auto& queue = m_slots.at(nSlot).arrivals;
    queue.insert(queue.end(), arrivals.begin(), arrivals.end());
}

void CFakeSlots::Arrive(int nSlot, std::string bytes)
{
    // A stream never delivers zero bytes while it is open.
    CSlot& slot = m_slots.at(nSlot);
    // An empty arrival would make Receive return 0, which means the peer has closed.
    if (slot.bOccupied && !slot.bClosed && !bytes.empty())
        slot.arrivals.emplace_back(std::move(bytes));
}

void CFakeSlots::ArriveWithPrevious(int nSlot, std::string bytes)
{
    CSlot& slot = m_slots.at(nSlot);
    // Joins only a last arrival that holds bytes; an empty optional stands for a read that finds
    // nothing, so the bytes then queue as their own arrival.
    if (!slot.bClosed && !slot.arrivals.empty() && slot.arrivals.back())
        slot.arrivals.back()->append(bytes);
    else
        Arrive(nSlot, std::move(bytes));
}

void CFakeSlots::PeerClosed(int nSlot) { m_slots.at(nSlot).bClosed = true; }

std::size_t CFakeSlots::PendingArrivals(int nSlot) const
{
    return m_slots.at(nSlot).arrivals.size();
}

std::vector<int> CFakeSlots::OccupiedSlots() const
{
    std::vector<int> occupied;
    for (int k = 0; k < kSlotCount; ++k) {
        if (m_slots[k].bOccupied)
            occupied.push_back(k);
    }
    return occupied;
}

std::vector<std::string> CFakeSlots::SentTo(int nSlot) const
{
    std::vector<std::string> out;
    for (const auto& [k, bytes] : sends) {
        if (k == nSlot)
            out.push_back(bytes);
    }
    return out;
}

void CFakeSlots::ClearRecords()
{
    reads.clear();
    sends.clear();
    loginIds.clear();
    releases.clear();
    log.clear();
    postedAgain.clear();
    misuses.clear();
}

CSessionHandler::LogLine CFakeSlots::LogFn()
{
    // Captures this, so the fake must outlive the returned function.
    return [this](const std::string& line) { log.push_back(line); };
}

bool CFakeSlots::IsOccupied(int nSlot) const { return m_slots.at(nSlot).bOccupied; }

std::intptr_t CFakeSlots::Serial(int nSlot) const { return m_slots.at(nSlot).nSerial; }

int CFakeSlots::Receive(int nSlot, char* pBuffer, int nMaxBytes)
{
    CSlot& slot = Occupied(nSlot, "Receive");
    if (nMaxBytes <= 0 || static_cast<std::size_t>(nMaxBytes) > protocol::kServerReadSize)
        misuses.push_back("Receive of " + std::to_string(nMaxBytes) + " bytes");
    // With nothing queued, 0 means closed and -1 means no data yet.
    int nCount = slot.bClosed ? 0 : -1;
    if (!slot.arrivals.empty()) {
        Arrival next = std::move(slot.arrivals.front());
        slot.arrivals.pop_front();
        // A queued empty optional uses up this read and gives -1, even if the peer has closed.
        nCount = -1;
        if (next) {
            // Like a stream: what does not fit stays for the next read.
            std::size_t n = std::min(next->size(), static_cast<std::size_t>(nMaxBytes));
            std::memcpy(pBuffer, next->data(), n);
            // With 10 bytes queued and room for 4, three reads give 4, 4 and 2.
            if (n < next->size())
                slot.arrivals.emplace_front(next->substr(n));
            nCount = static_cast<int>(n);
        }
    }
    // A count of -1 is raised to 0 here, since as a size it would become huge; such a read is
    // recorded as an empty string.
    reads.emplace_back(pBuffer, static_cast<std::size_t>(std::max(nCount, 0)));
    return nCount;
}

void CFakeSlots::Send(int nSlot, std::string_view bytes)
{
    Occupied(nSlot, "Send");
    sends.emplace_back(nSlot, bytes);
}

std::uint32_t CFakeSlots::PeerAddress(int nSlot) const
{
    return Occupied(nSlot, "PeerAddress").address;
}

std::string CFakeSlots::LoginId(int nSlot) const { return Occupied(nSlot, "LoginId").loginId; }

void CFakeSlots::SetLoginId(int nSlot, std::string_view id)
{
    Occupied(nSlot, "SetLoginId").loginId = id;
    loginIds.emplace_back(id);
}

void CFakeSlots::ReleaseSlot(int nSlot)
{
    // Checked before Free, which resets the slot and would make every release look like a misuse.
    Occupied(nSlot, "ReleaseSlot");
    Free(nSlot);
    releases.push_back(nSlot);
    log.push_back(SJ("切断されました。"));
}

void CFakeSlots::PostAgain(int nSlot, bool bClosed) { postedAgain.emplace_back(nSlot, bClosed); }

const CFakeSlots::CSlot& CFakeSlots::Occupied(int nSlot, const char* pszCall) const
{
    const CSlot& slot = m_slots.at(nSlot);
    if (!slot.bOccupied)
        misuses.push_back(std::string(pszCall) + " on free slot " + std::to_string(nSlot));
    return slot;
}

CFakeSlots::CSlot& CFakeSlots::Occupied(int nSlot, const char* pszCall)
{
    // The cast is valid because this object is not const; the check itself lives in the const
    // version only.
    return const_cast<CSlot&>(std::as_const(*this).Occupied(nSlot, pszCall));
}
