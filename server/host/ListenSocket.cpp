#include "server/host/ListenSocket.h"

#include "server/host/ChatServer.h"
#include "server/host/SocketMessages.h"

void CListenSocket::OnAccept(int)
{
    m_pOwner->PostMessage(WM_SOCKET_ACCEPT, 0, 0);
}
