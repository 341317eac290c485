#pragma once
// The server's listening socket: it only tells its owner that a connection
// is pending, by a message in the owner's queue; the owner accepts it when
// the message comes round.
#include "platform/net/Socket.h"

class CMessageQueue;

class CListenSocket : public CSocket {
public:
    explicit CListenSocket(CMessageQueue* pOwner) : m_pOwner(pOwner) {}

protected:
    void OnAccept(int nErrorCode) override;

private:
    CMessageQueue* m_pOwner;
};
