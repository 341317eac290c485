#include "platform/net/SocketLibrary.h"

#include "platform/net/SocketError.h"
#include "platform/net/detail/SocketCalls.h"

#include <winsock2.h>

bool AfxSocketInit()
{
    // Once per program; the library stays up until the process ends.
    WSADATA data;
    if (const int nError = WSAStartup(MAKEWORD(2, 2), &data)) {
        SetLastSocketError(nError);
        return false;
    }
    sys::SResult probe = sys::OpenTcp();
    if (!probe.Ok()) {
        SetLastSocketError(probe.error);
        return false;
    }
    sys::Close(static_cast<int>(probe.value));
    return true;
}
