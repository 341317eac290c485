#pragma once
// In-memory connection slots played by a fuzz script. Each slot holds what
// has arrived, one entry per read. Everything the handler does within one
// call is recorded for the oracle, and any touch of a free slot is a finding
// at once: a released slot must be left alone.
#include "server/core/SessionHandler.h"
#include "server/core/SlotTable.h"

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CScriptedSlots : public ISlotTable {
public:
    // What one OnSocketReceive did, in order.
    struct CCall {
        int nSlot = 0;
        bool bWasOccupied = false;
        std::string loginIdBefore;
        std::vector<std::string> reads; // the bytes each read delivered
        std::vector<std::pair<int, std::string>> sends;
        std::vector<std::string> loginIds; // every SetLoginId
        std::vector<std::string> log;
        int nReleases = 0;
    };

    // The script's events.
    void Accept(int nSlot);
    void Arrive(int nSlot, std::string bytes);
    // Arrives together with the previous arrival, in the same read.
    void ArriveWithPrevious(int nSlot, std::string bytes);
    // A read at this point finds nothing yet: what follows is late.
    void Gap(int nSlot);
    void PeerClose(int nSlot);
    // The server's close handling frees the slot.
    void Release(int nSlot);
    void ReleaseAll();

    void BeginCall(int nSlot);
    const CCall& LastCall() const { return m_call; }
    std::vector<int> OccupiedSlots() const;
    CSessionHandler::LogLine LogFn();

    bool IsOccupied(int nSlot) const override;
    std::intptr_t Serial(int nSlot) const override;
    int Receive(int nSlot, char* pBuffer, int nMaxBytes) override;
    void Send(int nSlot, std::string_view bytes) override;
    std::string LoginId(int nSlot) const override;
    void SetLoginId(int nSlot, std::string_view id) override;
    void ReleaseSlot(int nSlot) override;
    // The script plays every notification itself.
    void PostAgain(int, bool) override {}

private:
    // Nothing in an arrival means a read that finds nothing.
    using Arrival = std::optional<std::string>;
    struct CSlot {
        bool bOccupied = false;
        std::intptr_t nSerial = 0;
        std::deque<Arrival> arrivals;
        std::string loginId;
        bool bClosed = false;
    };

    const CSlot& Occupied(int nSlot) const;
    CSlot& Occupied(int nSlot);

    std::array<CSlot, kSlotCount> m_slots{};
    std::intptr_t m_nLastSerial = 0;
    CCall m_call;
};
