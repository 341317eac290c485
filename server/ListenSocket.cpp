/*
 * Turns each accept notification into a posted message, so the owner accepts later, from its
 * message loop.
 */
#include "ListenSocket.h"

#include "ServerCore.h"
#include "SocketMessages.h"

void CListenSocket::OnAccept(int)
{
    m_pOwner->PostMessage(WM_SOCKET_ACCEPT, 0, 0);
}
