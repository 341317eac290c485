/*
 * Forwards both calls unchanged to a socket it only references, which must outlive it.
 */
#include "client/app/SocketConnection.h"

#include "platform/net/Socket.h"

int CSocketConnection::Send(const char* data, int count) { return m_socket.Send(data, count); }

int CSocketConnection::Receive(char* buffer, int capacity)
{
    return m_socket.Receive(buffer, capacity);
}
