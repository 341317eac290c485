#pragma once
// In-memory connection slots for the session handler, as the tests and the
// session fuzzer play them. Each slot holds what has arrived by the time of
// each read. What the handler does through the table is recorded in order,
// and so is any call it must not make: a released slot is left alone.
#include "server/core/SessionHandler.h"
#include "server/core/SlotTable.h"

#include <array>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One read's worth of arrived bytes; nothing means the read finds none yet.
using Arrival = std::optional<std::string>;
inline const Arrival kNothingYet = std::nullopt;

class CFakeSlots : public ISlotTable {
public:
    static constexpr std::uint32_t kLoopback = 0x7F000001;

    // A new connection in each slot, whatever was there, from address.
    void Occupy(std::initializer_list<int> slots, std::uint32_t address = kLoopback);
    // The server frees the slot on its own, as on a close notification;
    // nothing is recorded.
    void Free(int nSlot);
    void FreeAll();

    // Arrivals exactly as given, on any slot.
    void Script(int nSlot, const std::vector<Arrival>& arrivals);
    // Bytes as a stream delivers them: some, to an occupied slot whose peer
    // has not closed; anything else is dropped.
    void Arrive(int nSlot, std::string bytes);
    // Arrives in the same read as the previous arrival.
    void ArriveWithPrevious(int nSlot, std::string bytes);
    // Once what has arrived is read, reads find the peer closed.
    void PeerClosed(int nSlot);

    std::size_t PendingArrivals(int nSlot) const;
    std::vector<int> OccupiedSlots() const;
    std::vector<std::string> SentTo(int nSlot) const;
    void ClearRecords();
    CSessionHandler::LogLine LogFn();

    bool IsOccupied(int nSlot) const override;
    std::intptr_t Serial(int nSlot) const override;
    int Receive(int nSlot, char* pBuffer, int nMaxBytes) override;
    void Send(int nSlot, std::string_view bytes) override;
    std::uint32_t PeerAddress(int nSlot) const override;
    std::string LoginId(int nSlot) const override;
    void SetLoginId(int nSlot, std::string_view id) override;
    void ReleaseSlot(int nSlot) override;
    void PostAgain(int nSlot, bool bClosed) override;

    // What the handler did since the last ClearRecords, in order.
    std::vector<std::string> reads; // the bytes each read delivered
    std::vector<std::pair<int, std::string>> sends;
    std::vector<std::string> loginIds; // every SetLoginId
    std::vector<int> releases;
    std::vector<std::string> log;
    std::vector<std::pair<int, bool>> postedAgain;
    // Calls on a free slot and reads longer than the server's buffer;
    // the const calls record them too.
    mutable std::vector<std::string> misuses;

private:
    struct CSlot {
        bool bOccupied = false;
        std::intptr_t nSerial = 0;
        std::deque<Arrival> arrivals;
        std::string loginId;
        bool bClosed = false;
        std::uint32_t address = kLoopback;
    };

    const CSlot& Occupied(int nSlot, const char* pszCall) const;
    CSlot& Occupied(int nSlot, const char* pszCall);

    // Never reused, also across fakes: a serial names one connection.
    static inline std::intptr_t s_nLastSerial = 0;
    std::array<CSlot, kSlotCount> m_slots{};
};
