/*
 * Starts the socket layer and tries it by opening a TCP socket, closed at once; a failure becomes
 * the last error.
 */
#include "platform/net/SocketLibrary.h"

#include "platform/net/SocketError.h"
#include "platform/net/detail/SocketCalls.h"

bool AfxSocketInit()
{
    sys::SResult started = sys::StartUp();
    sys::SResult probe = started.Ok() ? sys::OpenTcp() : started;
    if (!probe.Ok()) {
        SetLastSocketError(probe.error);
        return false;
    }
    sys::Close(static_cast<int>(probe.value));
    return true;
}
