#pragma once
// What the session handler needs of the server's connection slots. The chat
// server (server/host) implements it over its session sockets; the tests and
// the session fuzzer over memory.
#include <cstdint>
#include <string>
#include <string_view>

class ISlotTable {
public:
    static constexpr int kSlotCount = 10;

    virtual ~ISlotTable() = default;

    virtual bool IsOccupied(int nSlot) const = 0;
    // The connection now in the slot, never the same for two connections;
    // 0 for a free slot.
    virtual std::intptr_t Serial(int nSlot) const = 0;

    // Never waits: the count of bytes delivered, 0 when the peer has closed,
    // -1 when nothing is waiting.
    virtual int Receive(int nSlot, char* pBuffer, int nMaxBytes) = 0;

    // Never waits; the caller does not look at the outcome.
    virtual void Send(int nSlot, std::string_view bytes) = 0;
    // Like Send, for broadcasts: the bytes may wait for the end of the
    // event-loop pass, so that those of one pass leave together. A later
    // Send to the slot sends them first.
    virtual void SendLater(int nSlot, std::string_view bytes) { Send(nSlot, bytes); }

    // The IPv4 address, in host byte order, the slot's connection comes from.
    virtual std::uint32_t PeerAddress(int nSlot) const = 0;

    // The ID that last completed a registration or login on the slot's connection.
    virtual std::string LoginId(int nSlot) const = 0;
    virtual void SetLoginId(int nSlot, std::string_view id) = 0;

    // Closes the connection, frees the slot and logs "切断されました。".
    virtual void ReleaseSlot(int nSlot) = 0;

    // Posts the slot's receive notification again, and its close when
    // bClosed, behind everything already posted: notifications set aside
    // while the connection waited are handled as if they came now.
    virtual void PostAgain(int nSlot, bool bClosed) = 0;
};
