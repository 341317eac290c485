#pragma once
// Every POSIX socket call of the layer, each checked here and nowhere else:
// a call gives back its value or the errno it failed with, never both.
#include <cstddef>
#include <string>

struct sockaddr_in;

namespace sys {

/// Outcome of one system call: value when error is 0, else the errno.
struct Result {
    long value = 0;
    int error = 0;
    bool Ok() const { return error == 0; }
    bool WouldBlock() const;
};

/// Resolver failures are kept apart from errno values by this offset.
constexpr int kResolveErrorBase = 20000;

/// A non-blocking IPv4 stream socket, not inherited by child processes.
Result OpenTcp();
/// Binds to every local IPv4 address on port (0 = any); the port may be
/// rebound while old connections linger, as on Windows.
Result BindAny(int fd, int port);
Result Listen(int fd, int backlog);
/// Takes one pending connection; the new descriptor is non-blocking.
Result Accept(int fd);
/// Starts a connect; EINPROGRESS comes back as the error while it runs.
Result ConnectStart(int fd, const sockaddr_in& to);
/// The error a finished non-blocking connect left behind (0 = connected).
Result PendingError(int fd);
Result NoDelay(int fd);
/// Sends without raising SIGPIPE on a dead peer.
Result Send(int fd, const char* data, std::size_t count);
Result Receive(int fd, char* data, std::size_t count);
/// Looks at the next byte without taking it: 1 data, 0 peer closed.
Result Peek(int fd);
Result ShutDownSend(int fd);
void Close(int fd);
/// Dotted address or host name to an IPv4 address; the error is
/// kResolveErrorBase plus the resolver's code.
Result Resolve(const std::string& host, int port, sockaddr_in& out);
/// The local port a socket is bound to.
Result LocalPort(int fd);

} // namespace sys
