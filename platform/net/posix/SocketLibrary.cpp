/*
 * Tests whether sockets can be had by opening one and closing it, recording the error if not.
 */
#include "platform/net/SocketLibrary.h"

#include "platform/net/detail/SocketCalls.h"
#include "platform/net/SocketError.h"

bool AfxSocketInit()
{
    sys::SResult probe = sys::OpenTcp();
    if (!probe.Ok()) {
        SetLastSocketError(probe.error);
        return false;
    }
    sys::Close(static_cast<int>(probe.value));
    return true;
}
