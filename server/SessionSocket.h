#pragma once
// One client's connection in one slot. Its notifications are posted to the
// owner with the slot index and the connection's serial.
#include "AsyncSocket.h"
#include "WinTypes.h"

#include <string>

class CServerCore;

class CSessionSocket : public CAsyncSocket {
public:
    CSessionSocket(CServerCore* pOwner, int nSlot, LPARAM nSerial)
        : m_pOwner(pOwner), m_nOwnerSlot(nSlot), m_nSerial(nSerial)
    {
    }

    CServerCore* m_pOwner;
    const int m_nOwnerSlot;
    std::string m_strLoginId;
    const LPARAM m_nSerial;

protected:
    void OnReceive(int nErrorCode) override;
    void OnClose(int nErrorCode) override;
};
