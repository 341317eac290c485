#include "SessionSocket.h"

#include "ServerCore.h"
#include "SocketMessages.h"

void CSessionSocket::OnReceive(int)
{
    m_pOwner->PostMessage(WM_SOCKET_RECEIVE, static_cast<WPARAM>(m_nOwnerSlot), m_nSerial);
}

void CSessionSocket::OnClose(int)
{
    m_pOwner->PostMessage(WM_SOCKET_CLOSE, static_cast<WPARAM>(m_nOwnerSlot), m_nSerial);
}
