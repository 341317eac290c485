#include "server/host/SessionSocket.h"

#include "protocol/Protocol.h"
#include "server/host/ChatServer.h"
#include "server/host/SocketMessages.h"

#include <algorithm>
#include <cstring>

namespace {

// As many bytes as the server reads in one notification, so that the inbox
// is empty again when it is done.
constexpr std::size_t kInboxBytes =
    CChatServer::kFramesPerNotification * protocol::kServerReadSize;

} // namespace

CSessionSocket::CSessionSocket(CChatServer* pOwner, int nSlot, LPARAM nSerial)
    : m_pOwner(pOwner), m_nOwnerSlot(nSlot), m_nSerial(nSerial), m_inbox(kInboxBytes)
{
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

void CSessionSocket::OnReceive(int)
{
    m_pOwner->PostMessage(WM_SOCKET_RECEIVE, static_cast<WPARAM>(m_nOwnerSlot), m_nSerial);
}

void CSessionSocket::OnClose(int)
{
    m_pOwner->PostMessage(WM_SOCKET_CLOSE, static_cast<WPARAM>(m_nOwnerSlot), m_nSerial);
}
