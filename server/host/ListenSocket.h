#pragma once
// The server's listening socket: it only tells its owner that a connection
// is pending; the owner accepts it when the message comes round.
#include "platform/net/Socket.h"

class CChatServer;

class CListenSocket : public CSocket {
public:
    explicit CListenSocket(CChatServer* pOwner) : m_pOwner(pOwner) {}

protected:
    void OnAccept(int nErrorCode) override;

private:
    CChatServer* m_pOwner;
};
