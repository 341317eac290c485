#pragma once
// A socket whose calls wait. While a call waits, a nested event loop keeps
// the loop's thread dispatching: windows repaint, commands and other sockets'
// notifications run, and so can this socket's own OnClose.
//
// What a wait guarantees:
//  - bytes taken by a waiting Receive raise no OnReceive;
//  - a peer's close during a waiting Receive ends it with 0, and OnClose is
//    still delivered afterwards;
//  - Close() or destroying the object from a handler that runs during the
//    wait ends the wait as a failed call (-1 / false, GetLastError()
//    socket_error::kInterrupted); the waiting call then touches nothing of
//    the object.
#include "platform/net/AsyncSocket.h"

#include <string>

class CSocket : public CAsyncSocket {
public:
    CSocket();
    ~CSocket() override;

    /// Connects to a dotted IPv4 address or a host name, waiting for the
    /// outcome. On failure GetLastError() holds the code and
    /// GetSocketErrorText() its text.
    bool Connect(const std::string& strHost, int nPort);
    /// Returns nLen once every byte has been handed to the system, or -1.
    int Send(const char* pBuf, int nLen) override;
    /// Waits until at least one byte, the peer's close (0) or an error (-1).
    int Receive(char* pBuf, int nLen) override;
    void Close() override;

protected:
    void OnReady(EReadiness r) override;

private:
    struct Wait;
    int SendThroughLayer(const char* pBuf, int nLen);
    bool WaitFor(EReadiness r);
    int& Waiters(EReadiness r);
    void AbortWaits();

    // Innermost running wait; waits nest like the event loops they run.
    Wait* m_pWait = nullptr;
};
