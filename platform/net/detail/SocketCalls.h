#pragma once
// Every socket call of the layer, each checked here and nowhere else: a
// call gives back its value or the system's error code (errno on POSIX,
// the Winsock code on Windows), never both. Implemented once per system,
// in posix/ and win32/; the shared socket logic above calls only these.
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
    bool WouldBlock() const;
};

/// Resolver failures are kept apart from errno values by this offset
/// (POSIX only: Winsock's resolver codes are socket error codes already).
constexpr int kResolveErrorBase = 20000;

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
/// The error a finished non-blocking connect left behind (0 = connected).
SResult PendingError(int fd);
SResult NoDelay(int fd);
/// Whether Nagle's algorithm is off: value 1 when it is, else 0.
SResult NoDelaySetting(int fd);
/// Sends without raising SIGPIPE on a dead peer.
SResult Send(int fd, const char* data, std::size_t count);
SResult Receive(int fd, char* data, std::size_t count);
/// Looks at the next byte without taking it: 1 data, 0 peer closed.
SResult Peek(int fd);
SResult ShutDownSend(int fd);
/// Makes the next Close reset the connection instead of ending it in order.
SResult ResetOnClose(int fd);
void Close(int fd);
/// Waits up to timeoutMs for the socket to turn readable (or writable);
/// value 1 when it did, 0 when the time ran out. A failed connect counts
/// as writable, as a closed or reset connection as readable.
SResult WaitReady(int fd, bool bWrite, int timeoutMs);
/// Dotted address or host name to an IPv4 address in host byte order.
SResult Resolve(const std::string& host, std::uint32_t& address);
/// The local port a socket is bound to.
SResult LocalPort(int fd);
/// The IPv4 address, in host byte order, a connected socket's peer has.
SResult PeerAddress(int fd, std::uint32_t& address);
/// The host's name (at most 255 bytes), or empty when it cannot be read.
std::string HostName();
/// The IPv4 addresses of the interfaces that are up, in host byte order.
std::vector<std::uint32_t> InterfaceAddresses();
/// The broadcast addresses of the IPv4 interfaces that are up, loopback
/// left out, in host byte order.
std::vector<std::uint32_t> InterfaceBroadcasts();

} // namespace sys
