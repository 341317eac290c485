/*
 * Readiness waiting and two TCP socket options on a plain descriptor, each outcome folded into a
 * small return value.
 */
#include "RawSocketCalls.h"

#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

namespace raw {

int WaitReady(int fd, bool bWrite, int timeoutMs)
{
    pollfd pfd{fd, static_cast<short>(bWrite ? POLLOUT : POLLIN), 0};
    int n;
    // A signal ends poll early with EINGR-style interruption, errno EINTR, so the wait starts
    // again with the full timeout.
    do
        n = poll(&pfd, 1, timeoutMs);
    while (n < 0 && errno == EINTR);
    return n < 0 ? -1 : n > 0 ? 1 : 0;
}

bool ResetOnClose(int fd)
{
    // Linger switched on with zero seconds makes close drop unsent data and send a reset.
    const linger abort{1, 0};
    return setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort) == 0;
}

int NoDelaySetting(int fd)
{
    int value = 0;
    socklen_t length = sizeof value;
    if (getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &value, &length) != 0)
        return -1;
    return value != 0 ? 1 : 0;
}

} // namespace raw
