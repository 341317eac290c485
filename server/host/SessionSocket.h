#pragma once
// One client's connection in one slot. Its notifications are posted to the
// owner's message queue with the slot index and the connection's serial.
//
// A server that has an identity speaks TLS to the clients that ask: until
// the greeting goes out, the first bytes to arrive are looked at, and those
// of a ClientHello start a TLS handshake under the connection. Everything
// else, and silence, leaves the connection plain, exactly as it would be
// without TLS. While a start of a hello is still unsettled the greeting waits
// for the rest, up to the handshake limit.
#include "platform/net/AsyncSocket.h"
#include "platform/net/Timer.h"
#include "platform/net/WinTypes.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class CMessageQueue;
class CTlsIdentity;

class CSessionSocket : public CAsyncSocket {
public:
    struct SEncryption {
        const CTlsIdentity* pIdentity = nullptr;  // null: plain only
        bool bRequired = false;                   // plain clients are closed after the greeting
        std::chrono::milliseconds handshakeLimit{10000};
    };

    CSessionSocket(CMessageQueue* pOwner, int nSlot, LPARAM nSerial, SEncryption encryption);

    // Up to nLen bytes of what has arrived, as a receive straight from the
    // system would give them at this moment. The system is asked for several
    // frames at a time, so frames that arrived together cost one call.
    int Receive(char* pBuf, int nLen) override;
    int Send(const char* pBuf, int nLen) override;
    int SendLater(const char* pBuf, int nLen) override;
    // Bytes taken from the system that no Receive has had yet.
    bool HasReceived() const { return m_nInboxHead < m_nInboxEnd; }
    bool IsEncrypted() const { return m_start == EStart::Tls; }

    CMessageQueue* m_pOwner;
    const int m_nOwnerSlot;
    std::string m_strLoginId;
    const LPARAM m_nSerial;
    // Kept from the accept: a peer that has gone has no address to ask for.
    std::uint32_t m_nPeerAddress = 0;

protected:
    void OnReceive(int nErrorCode) override;
    void OnClose(int nErrorCode) override;
    void OnLayerSettled() override;

private:
    enum class EStart {
        Undecided,   // nothing has come, nothing has gone
        HelloBegun,  // what came may begin a ClientHello
        Tls,
        Plain,
    };

    void TakeFirstBytes();
    void StartPlain();
    void StartTls();
    int Hold(const char* pBuf, int nLen);
    void TurnAwayIfPlain();
    void OnHandshakeLimit();
    void GiveUp();

    // Bytes from m_nInboxHead to m_nInboxEnd are taken but not yet read.
    std::vector<char> m_inbox;
    std::size_t m_nInboxHead = 0;
    std::size_t m_nInboxEnd = 0;

    SEncryption m_encryption;
    EStart m_start;
    std::string m_strFirstBytes;
    // Sent while the first bytes were unsettled; they go once they are.
    std::string m_strHeld;
    bool m_bTurnedAway = false;
    CTimer m_handshakeTimer;
};
