#pragma once
// In-memory connection slots. Each slot has a script of what has arrived by
// the time of each read; sends, releases, log lines and notifications posted
// again are recorded in order.
#include "protocol/Cp932.h"
#include "server/core/SessionHandler.h"
#include "server/core/SlotTable.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One read's worth of arrived bytes; nothing means the read finds none yet.
using Arrival = std::optional<std::string>;
inline const Arrival kNothingYet = std::nullopt;

class CFakeSlots : public ISlotTable {
public:
    void Occupy(std::initializer_list<int> slots)
    {
        for (int k : slots)
            m_slots[k] = CSlot{true, ++s_nLastSerial, {}, {}, false};
    }

    void Script(int nSlot, const std::vector<Arrival>& arrivals)
    {
        m_slots[nSlot].arrivals.insert(m_slots[nSlot].arrivals.end(), arrivals.begin(),
                                       arrivals.end());
    }

    void PeerClosed(int nSlot) { m_slots[nSlot].bClosed = true; }

    std::size_t PendingArrivals(int nSlot) const { return m_slots[nSlot].arrivals.size(); }

    std::vector<std::string> SentTo(int nSlot) const
    {
        std::vector<std::string> out;
        for (const auto& [k, bytes] : sends)
            if (k == nSlot)
                out.push_back(bytes);
        return out;
    }

    void ClearRecords()
    {
        sends.clear();
        releases.clear();
        log.clear();
        postedAgain.clear();
    }

    CSessionHandler::LogLine LogFn()
    {
        return [this](const std::string& line) { log.push_back(line); };
    }

    bool IsOccupied(int nSlot) const override { return m_slots[nSlot].bOccupied; }

    std::intptr_t Serial(int nSlot) const override { return m_slots[nSlot].nSerial; }

    int Receive(int nSlot, char* pBuffer, int nMaxBytes) override
    {
        CSlot& slot = m_slots[nSlot];
        if (slot.arrivals.empty())
            return slot.bClosed ? 0 : -1;
        Arrival next = std::move(slot.arrivals.front());
        slot.arrivals.pop_front();
        if (!next)
            return -1;
        // Like a stream: what does not fit stays for the next read.
        std::size_t n = std::min(next->size(), static_cast<std::size_t>(nMaxBytes));
        std::memcpy(pBuffer, next->data(), n);
        if (n < next->size())
            slot.arrivals.push_front(next->substr(n));
        return static_cast<int>(n);
    }

    void Send(int nSlot, std::string_view bytes) override { sends.emplace_back(nSlot, bytes); }

    std::string LoginId(int nSlot) const override { return m_slots[nSlot].loginId; }

    void SetLoginId(int nSlot, std::string_view id) override { m_slots[nSlot].loginId = id; }

    void ReleaseSlot(int nSlot) override
    {
        m_slots[nSlot] = CSlot{};
        releases.push_back(nSlot);
        log.push_back(SJ("切断されました。"));
    }

    void PostAgain(int nSlot, bool bClosed) override { postedAgain.emplace_back(nSlot, bClosed); }

    std::vector<std::pair<int, std::string>> sends;
    std::vector<int> releases;
    std::vector<std::string> log;
    std::vector<std::pair<int, bool>> postedAgain;

private:
    // Never reused, also across fixtures: a serial names one connection.
    static inline std::intptr_t s_nLastSerial = 0;

    struct CSlot {
        bool bOccupied = false;
        std::intptr_t nSerial = 0;
        std::deque<Arrival> arrivals;
        std::string loginId;
        bool bClosed = false;
    };
    std::array<CSlot, kSlotCount> m_slots{};
};
