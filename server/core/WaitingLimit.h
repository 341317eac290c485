#pragma once
// One PC cannot fill the room: at most a few connections from one address
// that have not logged in or registered, and each has a while to do it.
// Logged-in connections are not counted, since several people may share one
// terminal server; the machine's own may be spared (SLoginLimits).
#include "server/core/LoginLimits.h"
#include "server/core/SlotTable.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

class CWaitingLimit {
public:
    using Clock = std::chrono::steady_clock;

    CWaitingLimit(const ISlotTable& table, const SLoginLimits& limits) : m_slots(table), m_limits(limits) {}

    // Whether the connection just accepted into nSlot may stay.
    bool Admits(int nSlot) const;
    // The connection in nSlot has its while to log in or register from now.
    void Start(int nSlot, Clock::time_point now);
    // The connections whose while is over at now and that have still
    // neither logged in nor registered.
    std::vector<int> Overdue(Clock::time_point now);
    // When the next while ends; false when none runs.
    bool NextDeadline(Clock::time_point& when) const;

private:
    struct SDeadline {
        std::intptr_t nSerial = 0;
        Clock::time_point at;
    };

    bool IsWaiting(int nSlot) const;

    const ISlotTable& m_slots;
    const SLoginLimits& m_limits;
    std::array<SDeadline, ISlotTable::kSlotCount> m_deadlines{};
};
