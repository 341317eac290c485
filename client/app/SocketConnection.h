#pragma once
#include "client/core/WaitingConnection.h"

class CSocket;

// A waiting socket as the exchanges and the send commands use it.
class CSocketConnection : public client::IWaitingConnection {
public:
    explicit CSocketConnection(CSocket& socket) : m_socket(socket) {}

    int Send(const char* data, int count) override;
    int Receive(char* buffer, int capacity) override;

private:
    CSocket& m_socket;
};
