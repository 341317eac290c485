#include "platform/net/detail/SocketCalls.h"

#include <arpa/inet.h>
#include <cerrno>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sys {

namespace {

// Retries a call interrupted by a signal and turns -1 into the errno.
template <class Call>
SResult Checked(Call call)
{
    for (;;) {
        long r = call();
        if (r >= 0)
            return {r, 0};
        if (errno != EINTR)
            return {0, errno};
    }
}

SResult SetInt(int fd, int level, int name, int value)
{
    return Checked([&] { return setsockopt(fd, level, name, &value, sizeof value); });
}

} // namespace

bool SResult::WouldBlock() const { return error == EAGAIN || error == EWOULDBLOCK; }

SResult StartUp() { return {0, 0}; }

SResult OpenTcp()
{
    return Checked([] { return socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); });
}

SResult BindAny(int fd, int port)
{
    SResult reuse = SetInt(fd, SOL_SOCKET, SO_REUSEADDR, 1);
    if (!reuse.Ok())
        return reuse;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    return Checked([&] { return bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr); });
}

SResult Listen(int fd, int backlog)
{
    return Checked([&] { return listen(fd, backlog); });
}

SResult OpenUdp()
{
    return Checked([] { return socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); });
}

// BindAny sets SO_REUSEADDR, which lets datagram sockets of any user share
// the port; SO_REUSEPORT adds the sockets that set only it.
SResult SharePort(int fd) { return SetInt(fd, SOL_SOCKET, SO_REUSEPORT, 1); }

SResult AllowBroadcast(int fd) { return SetInt(fd, SOL_SOCKET, SO_BROADCAST, 1); }

SResult SendTo(int fd, const char* data, std::size_t count, std::uint32_t address, int port)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address);
    to.sin_port = htons(static_cast<uint16_t>(port));
    return Checked([&] { return sendto(fd, data, count, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to); });
}

SResult ReceiveFrom(int fd, char* data, std::size_t count, std::uint32_t& address, int& port)
{
    sockaddr_in from{};
    socklen_t length = sizeof from;
    // MSG_TRUNC: the datagram's whole length, however much of it fitted.
    SResult r = Checked(
        [&] { return recvfrom(fd, data, count, MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &length); });
    address = ntohl(from.sin_addr.s_addr);
    port = ntohs(from.sin_port);
    return r;
}

SResult Accept(int fd)
{
    return Checked([&] { return accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC); });
}

SResult ConnectStart(int fd, std::uint32_t address, int port)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address);
    to.sin_port = htons(static_cast<uint16_t>(port));
    // A retried connect after EINTR would report EALREADY; the first call's
    // outcome is the one that counts, so no retry here.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0)
        return {0, 0};
    return {0, errno == EINTR ? EINPROGRESS : errno};
}

SResult PendingError(int fd)
{
    int error = 0;
    socklen_t length = sizeof error;
    SResult r = Checked([&] { return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length); });
    return r.Ok() ? SResult{error, 0} : r;
}

SResult NoDelay(int fd) { return SetInt(fd, IPPROTO_TCP, TCP_NODELAY, 1); }

SResult NoDelaySetting(int fd)
{
    int value = 0;
    socklen_t length = sizeof value;
    SResult r = Checked([&] { return getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &value, &length); });
    return r.Ok() ? SResult{value != 0, 0} : r;
}

SResult Send(int fd, const char* data, std::size_t count)
{
    return Checked([&] { return send(fd, data, count, MSG_NOSIGNAL); });
}

SResult Receive(int fd, char* data, std::size_t count)
{
    return Checked([&] { return recv(fd, data, count, 0); });
}

SResult Peek(int fd)
{
    char byte;
    return Checked([&] { return recv(fd, &byte, 1, MSG_PEEK); });
}

SResult ShutDownSend(int fd)
{
    return Checked([&] { return shutdown(fd, SHUT_WR); });
}

SResult ResetOnClose(int fd)
{
    const linger abort{1, 0};
    return Checked([&] { return setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort); });
}

void Close(int fd)
{
    // The descriptor is gone whatever close reports; retrying could close a
    // descriptor another part of the program has just been given.
    close(fd);
}

SResult WaitReady(int fd, bool bWrite, int timeoutMs)
{
    pollfd pfd{fd, static_cast<short>(bWrite ? POLLOUT : POLLIN), 0};
    return Checked([&] { return poll(&pfd, 1, timeoutMs); });
}

SResult Resolve(const std::string& host, std::uint32_t& address)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (rc != 0)
        return {0, rc == EAI_SYSTEM ? errno : kResolveErrorBase - rc};
    address = ntohl(reinterpret_cast<const sockaddr_in*>(list->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(list);
    return {0, 0};
}

SResult LocalPort(int fd)
{
    sockaddr_in addr{};
    socklen_t length = sizeof addr;
    SResult r = Checked([&] { return getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length); });
    return r.Ok() ? SResult{ntohs(addr.sin_port), 0} : r;
}

SResult PeerAddress(int fd, std::uint32_t& address)
{
    sockaddr_in addr{};
    socklen_t length = sizeof addr;
    SResult r = Checked([&] { return getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &length); });
    address = r.Ok() ? ntohl(addr.sin_addr.s_addr) : 0;
    return r;
}

std::string HostName()
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

std::vector<std::uint32_t> InterfaceAddresses()
{
    std::vector<std::uint32_t> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return out;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        bool bUp = (it->ifa_flags & IFF_UP) != 0;
        if (bUp && it->ifa_addr && it->ifa_addr->sa_family == AF_INET)
            out.push_back(ntohl(reinterpret_cast<sockaddr_in*>(it->ifa_addr)->sin_addr.s_addr));
    }
    freeifaddrs(list);
    return out;
}

std::vector<std::uint32_t> InterfaceBroadcasts()
{
    std::vector<std::uint32_t> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return out;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        const unsigned flags = it->ifa_flags;
        const bool bWanted = (flags & IFF_UP) && (flags & IFF_BROADCAST) && !(flags & IFF_LOOPBACK);
        if (bWanted && it->ifa_broadaddr && it->ifa_broadaddr->sa_family == AF_INET)
            out.push_back(ntohl(reinterpret_cast<sockaddr_in*>(it->ifa_broadaddr)->sin_addr.s_addr));
    }
    freeifaddrs(list);
    return out;
}

} // namespace sys
