/*
 * Lets the system pick a port by creating a probe on 0.
 */
#include "FreePort.h"

#include "platform/net/AsyncSocket.h"

#include <stdexcept>

int FreePort()
{
    CAsyncSocket probe;
    if (!probe.Create(0))
        throw std::runtime_error("no free port");
    return probe.GetLocalPort();
}
