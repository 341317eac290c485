/*
 * Turns accept notifications into queued messages, whatever error code they carry.
 */
#include "server/host/ListenSocket.h"

#include "platform/net/PostedMessages.h"
#include "server/host/SocketMessages.h"

void CListenSocket::OnAccept(int)
{
    m_pOwner->Post(WM_SOCKET_ACCEPT, 0, 0);
}
