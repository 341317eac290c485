#pragma once
// One client's connection in one slot. Its notifications are posted to the
// owner with the slot index and the connection's serial.
#include "platform/net/AsyncSocket.h"
#include "platform/net/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CChatServer;

class CSessionSocket : public CAsyncSocket {
public:
    CSessionSocket(CChatServer* pOwner, int nSlot, LPARAM nSerial);

    // Up to nLen bytes of what has arrived, as a receive straight from the
    // system would give them at this moment. The system is asked for several
    // frames at a time, so frames that arrived together cost one call.
    int Receive(char* pBuf, int nLen) override;
    // Bytes taken from the system that no Receive has had yet.
    bool HasReceived() const { return m_nInboxHead < m_nInboxEnd; }

    CChatServer* m_pOwner;
    const int m_nOwnerSlot;
    std::string m_strLoginId;
    const LPARAM m_nSerial;
    // Kept from the accept: a peer that has gone has no address to ask for.
    std::uint32_t m_nPeerAddress = 0;

protected:
    void OnReceive(int nErrorCode) override;
    void OnClose(int nErrorCode) override;

private:
    // Bytes from m_nInboxHead to m_nInboxEnd are taken but not yet read.
    std::vector<char> m_inbox;
    std::size_t m_nInboxHead = 0;
    std::size_t m_nInboxEnd = 0;
};
