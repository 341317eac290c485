#include "RawSocketCalls.h"

#include <winsock2.h>

#include <cstdint>

namespace raw {

namespace {

// The layer keeps a socket handle in an int, whole (see its SocketCalls).
SOCKET Handle(int fd) { return static_cast<SOCKET>(static_cast<std::intptr_t>(fd)); }

} // namespace

int WaitReady(int fd, bool bWrite, int timeoutMs)
{
    // A failed connect shows among the exceptions, not the writable ones.
    fd_set ready;
    fd_set failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(Handle(fd), &ready);
    FD_SET(Handle(fd), &failed);
    timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    fd_set* pFailed = bWrite ? &failed : nullptr;
    const int n = select(0, bWrite ? nullptr : &ready, bWrite ? &ready : nullptr, pFailed, &timeout);
    return n == SOCKET_ERROR ? -1 : n > 0 ? 1 : 0;
}

bool ResetOnClose(int fd)
{
    const linger abort{1, 0};
    return setsockopt(Handle(fd), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort), sizeof abort) == 0;
}

int NoDelaySetting(int fd)
{
    DWORD value = 0;
    int length = sizeof value;
    if (getsockopt(Handle(fd), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<char*>(&value), &length) != 0)
        return -1;
    return value != 0 ? 1 : 0;
}

} // namespace raw
