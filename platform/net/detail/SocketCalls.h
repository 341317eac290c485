#pragma once
// Every socket call of the layer, each checked here and nowhere else: a
// call gives back its value or its error, translated into socket_error's
// codes, never both. Implemented once per system, in posix/ and win32/;
// the shared socket logic above calls only these.
#include "platform/net/SocketError.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sys {

/// Outcome of one system call: value when error is 0, else the error code.
struct SResult {
    long value = 0;
    int error = 0;
    bool Ok() const { return error == 0; }
    /// The call would have had to wait (the socket is non-blocking).
    bool WouldBlock() const { return error == socket_error::kWouldBlock; }
};

/// One IPv4 address of an interface that is up, in host byte order.
struct SInterfaceAddress {
    std::uint32_t address = 0;
    /// Where the interface's broadcasts go; 0 when it has none.
    std::uint32_t broadcast = 0;
    bool bLoopback = false;
};

/// Starts the system's socket library, once per program (nothing to do on
/// POSIX); the library stays up until the process ends.
SResult StartUp();
/// A non-blocking IPv4 stream socket, not inherited by child processes.
SResult OpenTcp();
/// Binds to every local IPv4 address on port (0 = any); the port may be
/// rebound while old connections linger, as on Windows.
SResult BindAny(int fd, int port);
SResult Listen(int fd, int backlog);
/// A non-blocking IPv4 datagram socket, not inherited by child processes.
SResult OpenUdp();
/// Before BindAny: other datagram sockets may bind the same port, and
/// each of them gets every broadcast sent to it.
SResult SharePort(int fd);
/// Lets the socket send to broadcast addresses.
SResult AllowBroadcast(int fd);
/// One datagram to an IPv4 address in host byte order.
SResult SendTo(int fd, const char* data, std::size_t count, std::uint32_t address, int port);
/// Takes one datagram and its sender. A datagram that did not fit comes
/// back with a value above count; its tail is lost.
SResult ReceiveFrom(int fd, char* data, std::size_t count, std::uint32_t& address, int& port);
/// Takes one pending connection; the new socket is non-blocking.
SResult Accept(int fd);
/// Starts a connect to an IPv4 address in host byte order; a connect still
/// under way comes back as socket_error::kInProgress.
SResult ConnectStart(int fd, std::uint32_t address, int port);
/// The error a finished non-blocking connect left behind (0 = connected),
/// as the value.
SResult PendingError(int fd);
SResult NoDelay(int fd);
/// Sends without raising SIGPIPE on a dead peer.
SResult Send(int fd, const char* data, std::size_t count);
SResult Receive(int fd, char* data, std::size_t count);
/// Looks at the next byte without taking it: 1 data, 0 peer closed.
SResult Peek(int fd);
SResult ShutDownSend(int fd);
void Close(int fd);
/// Dotted address or host name to an IPv4 address in host byte order.
SResult Resolve(const std::string& host, std::uint32_t& address);
/// The IPv4 address and port of the socket's own end, or with bPeer of its
/// connected peer's, in host byte order; 0 and 0 on failure.
SResult EndPoint(int fd, bool bPeer, std::uint32_t& address, int& port);
/// The local port a socket is bound to.
inline SResult LocalPort(int fd)
{
    std::uint32_t address = 0;
    int port = 0;
    SResult r = EndPoint(fd, false, address, port);
    return r.Ok() ? SResult{port, 0} : r;
}
/// The IPv4 address, in host byte order, a connected socket's peer has.
inline SResult PeerAddress(int fd, std::uint32_t& address)
{
    int port = 0;
    return EndPoint(fd, true, address, port);
}
/// The host's name into buffer, at most size bytes, with no NUL after a
/// name cut short; false when it cannot be read.
bool HostName(char* buffer, std::size_t size);
/// The IPv4 addresses of the interfaces that are up.
std::vector<SInterfaceAddress> InterfaceAddresses();

} // namespace sys
