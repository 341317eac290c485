#pragma once
#include "client/core/WaitingConnection.h"

namespace client {

// The connection as a registration or login dialog needs it: each press of
// its exchange button waits on it, and a cancel ends that wait.
class IExchangeConnection {
public:
    virtual ~IExchangeConnection() = default;

    // Null once the client has let the connection go: a press then does nothing.
    virtual IWaitingConnection* Waiting() = 0;
    // Closing the connection is the one way to end a wait in progress.
    virtual void EndWait() = 0;
};

} // namespace client
