#include "SocketTestKit.h"

#include "EventWait.h"

bool Listener::Start()
{
    if (!socket.Create(0) || !socket.Listen())
        return false;
    nPort = socket.GetLocalPort();
    return nPort > 0;
}

bool Listener::AcceptInto(CAsyncSocket& rAccepted)
{
    // One notification per Accept: the next one comes only after a take.
    if (!WaitUntil([&] { return socket.nAccepts > nTaken; }))
        return false;
    ++nTaken;
    return socket.Accept(rAccepted);
}

bool ConnectPair(Listener& listener, CSocket& rClient, CAsyncSocket& rServer)
{
    return rClient.Create() && rClient.Connect("127.0.0.1", listener.nPort) &&
           listener.AcceptInto(rServer);
}
