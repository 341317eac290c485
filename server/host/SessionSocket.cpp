#include "server/host/SessionSocket.h"

#include "platform/net/PostedMessages.h"
#include "platform/tls/FirstBytes.h"
#include "platform/tls/TlsSession.h"
#include "protocol/Protocol.h"
#include "server/host/SocketMessages.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// As many bytes as the server reads in one notification, so that the inbox
// is empty again when it is done.
constexpr std::size_t kInboxBytes =
    kFramesPerNotification * protocol::kServerReadSize;

} // namespace

CSessionSocket::CSessionSocket(CMessageQueue* pOwner, int nSlot, LPARAM nSerial, SEncryption encryption)
    : m_pOwner(pOwner), m_nOwnerSlot(nSlot), m_nSerial(nSerial), m_inbox(kInboxBytes),
      m_encryption(encryption), m_start(encryption.pIdentity ? EStart::Undecided : EStart::Plain),
      m_handshakeTimer([this] { OnHandshakeLimit(); })
{
    if (m_encryption.pIdentity)
        m_handshakeTimer.StartOnce(m_encryption.handshakeLimit);
}

int CSessionSocket::Receive(char* pBuf, int nLen)
{
    const auto wanted = static_cast<std::size_t>(nLen);
    std::size_t held = m_nInboxEnd - m_nInboxHead;
    if (held < wanted) {
        // Topped up first: the read sees everything that has arrived.
        std::memmove(m_inbox.data(), m_inbox.data() + m_nInboxHead, held);
        m_nInboxHead = 0;
        m_nInboxEnd = held;
        const int n = CAsyncSocket::Receive(m_inbox.data() + held, static_cast<int>(kInboxBytes - held));
        // Nothing held: the system's own answer, a close (0) or nothing waiting (-1).
        if (held == 0 && n <= 0)
            return n;
        m_nInboxEnd += static_cast<std::size_t>(std::max(n, 0));
        held = m_nInboxEnd;
    }
    const std::size_t n = std::min(wanted, held);
    std::memcpy(pBuf, m_inbox.data() + m_nInboxHead, n);
    m_nInboxHead += n;
    return static_cast<int>(n);
}

// A silent client's greeting decides: it gets today's plain greeting now.
int CSessionSocket::Send(const char* pBuf, int nLen)
{
    if (m_start == EStart::Undecided)
        StartPlain();
    if (m_start == EStart::HelloBegun)
        return Hold(pBuf, nLen);
    const int n = CAsyncSocket::Send(pBuf, nLen);
    TurnAwayIfPlain();
    return n;
}

int CSessionSocket::SendLater(const char* pBuf, int nLen)
{
    if (m_start == EStart::HelloBegun)
        return Hold(pBuf, nLen);
    return CAsyncSocket::SendLater(pBuf, nLen);
}

int CSessionSocket::Hold(const char* pBuf, int nLen)
{
    m_strHeld.append(pBuf, static_cast<std::size_t>(nLen));
    return nLen;
}

void CSessionSocket::OnReceive(int)
{
    if (m_start == EStart::Undecided || m_start == EStart::HelloBegun) {
        TakeFirstBytes();
        // A hello's rest is awaited; a TLS client's bytes come from its session.
        if (m_start != EStart::Plain)
            return;
    }
    m_pOwner->Post(WM_SOCKET_RECEIVE, static_cast<WPARAM>(m_nOwnerSlot), m_nSerial);
}

void CSessionSocket::OnClose(int)
{
    // A start of a hello and then the close: plain bytes like any others.
    if (m_start == EStart::HelloBegun)
        StartPlain();
    m_pOwner->Post(WM_SOCKET_CLOSE, static_cast<WPARAM>(m_nOwnerSlot), m_nSerial);
}

void CSessionSocket::OnLayerSettled()
{
    if (Layer()->State() == CStreamLayer::EState::Open)
        m_handshakeTimer.Stop();
    else
        GiveUp();
}

// No more is taken than a hello's first bytes, so that the rest of what
// came stays in the system as if nobody had looked.
void CSessionSocket::TakeFirstBytes()
{
    char bytes[tls::kFirstBytesNeeded];
    const int n = CAsyncSocket::Receive(bytes, static_cast<int>(tls::kFirstBytesNeeded - m_strFirstBytes.size()));
    if (n > 0)
        m_strFirstBytes.append(bytes, static_cast<std::size_t>(n));
    switch (tls::ClassifyFirstBytes(m_strFirstBytes)) {
    case tls::EFirstBytes::TooFew:
        m_start = EStart::HelloBegun;
        break;
    case tls::EFirstBytes::ClientHello:
        StartTls();
        break;
    case tls::EFirstBytes::Other:
        StartPlain();
        break;
    }
}

// The bytes looked at are read first, as the system would have given them.
void CSessionSocket::StartPlain()
{
    m_start = EStart::Plain;
    m_handshakeTimer.Stop();
    std::memcpy(m_inbox.data() + m_nInboxEnd, m_strFirstBytes.data(), m_strFirstBytes.size());
    m_nInboxEnd += m_strFirstBytes.size();
    m_strFirstBytes.clear();
    if (!m_strHeld.empty()) {
        const std::string held = std::exchange(m_strHeld, {});
        CAsyncSocket::Send(held.data(), static_cast<int>(held.size()));
        TurnAwayIfPlain();
    }
}

void CSessionSocket::StartTls()
{
    m_start = EStart::Tls;
    StartLayer(CTlsSession::Server(*m_encryption.pIdentity), std::exchange(m_strFirstBytes, {}));
    if (!m_strHeld.empty()) {
        const std::string held = std::exchange(m_strHeld, {});
        CAsyncSocket::Send(held.data(), static_cast<int>(held.size()));
    }
}

// Once the greeting has gone out plain, where TLS is required.
void CSessionSocket::TurnAwayIfPlain()
{
    if (m_start == EStart::Plain && m_encryption.bRequired && !std::exchange(m_bTurnedAway, true))
        m_pOwner->Post(WM_SOCKET_PLAIN, static_cast<WPARAM>(m_nOwnerSlot), m_nSerial);
}

void CSessionSocket::OnHandshakeLimit()
{
    CHandlerScope running(*this);
    const bool bOpening = m_start == EStart::Tls && Layer() && Layer()->State() == CStreamLayer::EState::Opening;
    if (m_start == EStart::HelloBegun || bOpening)
        GiveUp();
}

// The connection ends as if the peer had closed it; its slot goes the usual way.
void CSessionSocket::GiveUp()
{
    m_handshakeTimer.Stop();
    Close();
    m_pOwner->Post(WM_SOCKET_CLOSE, static_cast<WPARAM>(m_nOwnerSlot), m_nSerial);
}
