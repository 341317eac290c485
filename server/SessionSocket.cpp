#include "SessionSocket.h"

#include "Protocol.h"
#include "ServerCore.h"
#include "SocketMessages.h"

#include <algorithm>
#include <cstring>

namespace {

// As many bytes as the server reads in one notification, so that the inbox
// is empty again when it is done.
constexpr std::size_t kInboxBytes =
    CServerCore::kFramesPerNotification * protocol::kServerReadSize;

} // namespace

int CSessionSocket::Receive(char* pBuf, int nLen)
{
    const auto wanted = static_cast<std::size_t>(nLen);
    std::size_t held = m_inbox.size() - m_nInboxHead;
    if (held < wanted) {
        // Topped up first: the read sees everything that has arrived.
        m_inbox.erase(m_inbox.begin(), m_inbox.begin() + static_cast<std::ptrdiff_t>(m_nInboxHead));
        m_nInboxHead = 0;
        m_inbox.resize(kInboxBytes);
        const int n = CAsyncSocket::Receive(m_inbox.data() + held, static_cast<int>(kInboxBytes - held));
        m_inbox.resize(held + static_cast<std::size_t>(std::max(n, 0)));
        // Nothing held: the system's own answer, a close (0) or nothing waiting (-1).
        if (held == 0 && n <= 0)
            return n;
        held = m_inbox.size();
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
