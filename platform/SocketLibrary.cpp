/*
 * Tests whether sockets work by opening a TCP socket and closing it again.
 */
#include "SocketLibrary.h"

#include "SocketCalls.h"
#include "SocketError.h"

bool AfxSocketInit()
{
    sys::Result probe = sys::OpenTcp();
    if (!probe.Ok()) {
        SetLastSocketError(probe.error);
        return false;
    }
    sys::Close(static_cast<int>(probe.value));
    return true;
}
