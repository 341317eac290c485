/*
 * Carries out the layer's socket calls on Linux. Most go through Checked, which repeats a call a
 * signal interrupted and passes a failure to Failed, where errno becomes one of socket_error's
 * codes. Addresses and ports cross this boundary in host byte order; To, AddressOf and PortOf
 * convert them next to the system call. A stream client runs OpenTcp, ConnectStart and, once the
 * connect has finished, PendingError; a server runs OpenTcp, BindAny, Listen and Accept.
 */
#include "platform/net/detail/SocketCalls.h"

#include "platform/net/detail/Ipv4Address.h"
#include "platform/net/detail/SystemError.h"

#include <arpa/inet.h>
#include <cerrno>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sys {

namespace {

SResult Failed(int nErrno) { return {0, TranslateError(nErrno)}; }

// Retries a call interrupted by a signal and turns -1 into its error.
template <class Call>
SResult Checked(Call call)
{
    for (;;) {
        long r = call();
        // Zero is a success too: recv returns it when a stream's peer has closed.
        if (r >= 0)
            return {r, 0};
        if (errno != EINTR)
            return Failed(errno);
    }
}

sockaddr_in To(std::uint32_t address, int port) { return Ipv4Address<sockaddr_in>(AF_INET, address, port); }

// The address of an entry of getifaddrs' list that is IPv4, else 0.
std::uint32_t Ipv4Of(const sockaddr* pAddress)
{
    const bool bIpv4 = pAddress && pAddress->sa_family == AF_INET;
    return bIpv4 ? AddressOf(*reinterpret_cast<const sockaddr_in*>(pAddress)) : 0;
}

SResult SetInt(int fd, int level, int name, int value)
{
    return Checked([&] { return setsockopt(fd, level, name, &value, sizeof value); });
}

} // namespace

SResult StartUp() { return {0, 0}; }

SResult OpenTcp()
{
    // Both flags are set as the socket is made, so no other thread can fork and exec between
    // creation and a later fcntl and leak the descriptor.
    return Checked([] { return socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); });
}

SResult BindAny(int fd, int port)
{
    // SO_REUSEADDR affects only a later bind, so it has to come first.
    SResult reuse = SetInt(fd, SOL_SOCKET, SO_REUSEADDR, 1);
    if (!reuse.Ok())
        return reuse;
    const sockaddr_in addr = To(INADDR_ANY, port);
    return Checked([&] { return bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr); });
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
    const sockaddr_in to = To(address, port);
    return Checked([&] { return sendto(fd, data, count, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to); });
}

SResult ReceiveFrom(int fd, char* data, std::size_t count, std::uint32_t& address, int& port)
{
    // Zeroed, so a failed call gives the caller address 0 and port 0 and not stack garbage.
    sockaddr_in from{};
    socklen_t length = sizeof from;
    // MSG_TRUNC: the datagram's whole length, however much of it fitted.
    SResult r = Checked(
        [&] { return recvfrom(fd, data, count, MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &length); });
    address = AddressOf(from);
    port = PortOf(from);
    return r;
}

SResult Accept(int fd)
{
    // On Linux an accepted socket does not inherit the listener's non-blocking mode, so the flags
    // are given again.
    return Checked([&] { return accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC); });
}

SResult ConnectStart(int fd, std::uint32_t address, int port)
{
    const sockaddr_in to = To(address, port);
    // A retried connect after EINTR would report EALREADY; the first call's
    // outcome is the one that counts, so no retry here.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0)
        return {0, 0};
    // An interrupted connect carries on in the background, so it is reported like one still under
    // way and its result is fetched through PendingError.
    return Failed(errno == EINTR ? EINPROGRESS : errno);
}

SResult PendingError(int fd)
{
    int error = 0;
    socklen_t length = sizeof error;
    SResult r = Checked([&] { return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length); });
    // Two errors are kept apart: a failing getsockopt is in error, the connect's own outcome in
    // value. Reading SO_ERROR also clears it, so a second call would report 0.
    return r.Ok() ? SResult{TranslateError(error), 0} : r;
}

SResult NoDelay(int fd) { return SetInt(fd, IPPROTO_TCP, TCP_NODELAY, 1); }

SResult Send(int fd, const char* data, std::size_t count)
{
    // The value may be less than count when the socket's buffer fills up; the rest is still the
    // caller's to send.
    return Checked([&] { return send(fd, data, count, MSG_NOSIGNAL); });
}

SResult Receive(int fd, char* data, std::size_t count)
{
    return Checked([&] { return recv(fd, data, count, 0); });
}

SResult Peek(int fd)
{
    char byte;
    // With nothing waiting on an open connection this fails with kWouldBlock, which is how that
    // case differs from the 0 of a closed peer.
    return Checked([&] { return recv(fd, &byte, 1, MSG_PEEK); });
}

SResult ShutDownSend(int fd)
{
    // Ends the sending half only; what the peer still sends can be received until Close.
    return Checked([&] { return shutdown(fd, SHUT_WR); });
}

void Close(int fd)
{
    // The descriptor is gone whatever close reports; retrying could close a
    // descriptor another part of the program has just been given.
    close(fd);
}

SResult Resolve(const std::string& host, std::uint32_t& address)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (rc != 0)
        return Failed(rc == EAI_SYSTEM ? errno : kResolveErrorBase - rc);
    // Only the first address of the list is used; on failure the caller's address stays untouched.
    address = AddressOf(*reinterpret_cast<const sockaddr_in*>(list->ai_addr));
    freeaddrinfo(list);
    return {0, 0};
}

SResult EndPoint(int fd, bool bPeer, std::uint32_t& address, int& port)
{
    sockaddr_in addr{};
    socklen_t length = sizeof addr;
    auto* pAddr = reinterpret_cast<sockaddr*>(&addr);
    SResult r = Checked([&] { return bPeer ? getpeername(fd, pAddr, &length) : getsockname(fd, pAddr, &length); });
    address = r.Ok() ? AddressOf(addr) : 0;
    port = r.Ok() ? PortOf(addr) : 0;
    return r;
}

bool HostName(char* buffer, std::size_t size) { return gethostname(buffer, size) == 0; }

std::vector<SInterfaceAddress> InterfaceAddresses()
{
    std::vector<SInterfaceAddress> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return out;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        const unsigned flags = it->ifa_flags;
        const std::uint32_t address = Ipv4Of(it->ifa_addr);
        // Ipv4Of gives 0 for a missing address and for another family, so this one test skips
        // both.
        if (!(flags & IFF_UP) || address == 0)
            continue;
        // ifa_broadaddr shares its storage with a point-to-point link's far address, so the flag
        // must be checked before it is read as a broadcast address.
        const std::uint32_t broadcast = flags & IFF_BROADCAST ? Ipv4Of(it->ifa_broadaddr) : 0;
        out.push_back({address, broadcast, (flags & IFF_LOOPBACK) != 0});
    }
    freeifaddrs(list);
    return out;
}

} // namespace sys
