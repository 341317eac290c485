// The socket calls of platform/net/detail/SocketCalls.h on Winsock 2: each gives
// back its value or the error it failed with, never both.
// StartUp (WSAStartup) comes first, before any of these.
#include "platform/net/detail/SocketCalls.h"

#include "platform/net/detail/Ipv4Address.h"
#include "platform/net/detail/SystemError.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <mswsock.h>

#include <climits>
#include <cstdint>

namespace sys {

namespace {

constexpr ULONG kFlags = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;

// The adapters' list, asked again while it grows between the two calls.
std::vector<char> AdapterList()
{
    ULONG nSize = 16 * 1024;
    std::vector<char> buffer;
    for (int attempt = 0; attempt < 3; ++attempt) {
        buffer.resize(nSize);
        auto* pList = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data());
        const ULONG rc = GetAdaptersAddresses(AF_INET, kFlags, nullptr, pList, &nSize);
        if (rc == NO_ERROR)
            return buffer;
        if (rc != ERROR_BUFFER_OVERFLOW)
            break;
    }
    return {};
}

std::uint32_t HostOrder(const sockaddr* pAddress) { return AddressOf(*reinterpret_cast<const sockaddr_in*>(pAddress)); }

sockaddr_in To(std::uint32_t address, int port) { return Ipv4Address<sockaddr_in>(AF_INET, address, port); }

// A socket is a kernel handle, and Windows keeps handles to 32 significant
// bits so that they may be truncated and sign-extended again: the int of
// the interface holds one whole.
SOCKET Handle(int fd) { return static_cast<SOCKET>(static_cast<std::intptr_t>(fd)); }

SResult Failed() { return {0, TranslateError(WSAGetLastError())}; }

// Winsock reports failure as SOCKET_ERROR and leaves the code to ask for.
SResult Checked(int r) { return r == SOCKET_ERROR ? Failed() : SResult{r, 0}; }

SResult SetInt(SOCKET s, int level, int name, int value)
{
    return Checked(setsockopt(s, level, name, reinterpret_cast<const char*>(&value), sizeof value));
}

SResult NonBlocking(SOCKET s)
{
    u_long on = 1;
    return Checked(ioctlsocket(s, FIONBIO, &on));
}

// A new socket made non-blocking, or closed with the error that prevented it.
SResult Adopt(SOCKET s)
{
    if (s == INVALID_SOCKET)
        return Failed();
    SResult r = NonBlocking(s);
    if (!r.Ok()) {
        closesocket(s);
        return r;
    }
    return {static_cast<int>(s), 0};
}

// send and recv take an int count; a longer buffer goes in part, as a
// short send or read it is to the callers anyway.
int Count(std::size_t count) { return count > INT_MAX ? INT_MAX : static_cast<int>(count); }

} // namespace

SResult StartUp()
{
    WSADATA data;
    return {0, TranslateError(WSAStartup(MAKEWORD(2, 2), &data))};
}

SResult OpenTcp()
{
    // Not inheritable, as SOCK_CLOEXEC: a child process must not keep a
    // client's connection open.
    return Adopt(WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
                            WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT));
}

SResult BindAny(int fd, int port)
{
    // Neither SO_REUSEADDR nor SO_EXCLUSIVEADDRUSE. Windows by default lets
    // a port be bound again while old connections linger (what POSIX needs
    // SO_REUSEADDR for) and refuses it while another socket listens there.
    // SO_REUSEADDR here would let a second server take a port already in
    // use; SO_EXCLUSIVEADDRUSE would refuse the restart while the old
    // connections linger.
    const sockaddr_in addr = To(INADDR_ANY, port);
    return Checked(bind(Handle(fd), reinterpret_cast<const sockaddr*>(&addr), sizeof addr));
}

SResult Listen(int fd, int backlog) { return Checked(listen(Handle(fd), backlog)); }

SResult OpenUdp()
{
    SResult r = Adopt(WSASocketW(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0,
                                 WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT));
    if (!r.Ok())
        return r;
    // Without this a peer's "port unreachable" fails the next receive,
    // which would end a server's answering for one vanished client.
    BOOL bReport = FALSE;
    DWORD nReturned = 0;
    WSAIoctl(Handle(static_cast<int>(r.value)), SIO_UDP_CONNRESET, &bReport, sizeof bReport, nullptr, 0,
             &nReturned, nullptr, nullptr);
    return r;
}

// On a datagram socket SO_REUSEADDR is how Windows lets several sockets
// share a port and each get the broadcasts.
SResult SharePort(int fd) { return SetInt(Handle(fd), SOL_SOCKET, SO_REUSEADDR, 1); }

SResult AllowBroadcast(int fd) { return SetInt(Handle(fd), SOL_SOCKET, SO_BROADCAST, 1); }

SResult SendTo(int fd, const char* data, std::size_t count, std::uint32_t address, int port)
{
    const sockaddr_in to = To(address, port);
    return Checked(sendto(Handle(fd), data, Count(count), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to));
}

SResult ReceiveFrom(int fd, char* data, std::size_t count, std::uint32_t& address, int& port)
{
    sockaddr_in from{};
    int length = sizeof from;
    SResult r = Checked(recvfrom(Handle(fd), data, Count(count), 0, reinterpret_cast<sockaddr*>(&from), &length));
    address = AddressOf(from);
    port = PortOf(from);
    // Windows drops the tail of a datagram too long for the buffer and
    // says so by an error (one that no code of ours names, so it stays
    // the system's); the datagram is gone either way.
    if (r.error == WSAEMSGSIZE)
        return {static_cast<long>(Count(count)) + 1, 0};
    return r;
}

SResult Accept(int fd)
{
    // Not inheritable, as the listener; non-blocking set again rather than
    // trusted to come from the listener, as Windows documents it does.
    SOCKET s = accept(Handle(fd), nullptr, nullptr);
    if (s != INVALID_SOCKET)
        SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
    return Adopt(s);
}

SResult ConnectStart(int fd, std::uint32_t address, int port)
{
    const sockaddr_in to = To(address, port);
    // A connect under way is WSAEWOULDBLOCK here, where POSIX says
    // EINPROGRESS.
    SResult r = Checked(connect(Handle(fd), reinterpret_cast<const sockaddr*>(&to), sizeof to));
    if (r.WouldBlock())
        r.error = socket_error::kInProgress;
    return r;
}

SResult PendingError(int fd)
{
    int error = 0;
    int length = sizeof error;
    SResult r = Checked(getsockopt(Handle(fd), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length));
    return r.Ok() ? SResult{TranslateError(error), 0} : r;
}

SResult NoDelay(int fd) { return SetInt(Handle(fd), IPPROTO_TCP, TCP_NODELAY, 1); }

// No SIGPIPE on Windows: a dead peer is an error code only.
SResult Send(int fd, const char* data, std::size_t count)
{
    return Checked(send(Handle(fd), data, Count(count), 0));
}

SResult Receive(int fd, char* data, std::size_t count)
{
    return Checked(recv(Handle(fd), data, Count(count), 0));
}

SResult Peek(int fd)
{
    char byte;
    return Checked(recv(Handle(fd), &byte, 1, MSG_PEEK));
}

SResult ShutDownSend(int fd) { return Checked(shutdown(Handle(fd), SD_SEND)); }

void Close(int fd)
{
    // The socket is gone whatever closesocket reports.
    closesocket(Handle(fd));
}

SResult Resolve(const std::string& host, std::uint32_t& address)
{
    // getaddrinfo's codes are Winsock error codes (EAI_NONAME is
    // WSAHOST_NOT_FOUND), translated like every other.
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (rc != 0)
        return {0, TranslateError(rc)};
    address = HostOrder(list->ai_addr);
    freeaddrinfo(list);
    return {0, 0};
}

SResult EndPoint(int fd, bool bPeer, std::uint32_t& address, int& port)
{
    sockaddr_in addr{};
    int length = sizeof addr;
    auto* pAddr = reinterpret_cast<sockaddr*>(&addr);
    SResult r = Checked(bPeer ? getpeername(Handle(fd), pAddr, &length) : getsockname(Handle(fd), pAddr, &length));
    address = r.Ok() ? AddressOf(addr) : 0;
    port = r.Ok() ? PortOf(addr) : 0;
    return r;
}

bool HostName(char* buffer, std::size_t size) { return gethostname(buffer, static_cast<int>(size)) == 0; }

std::vector<SInterfaceAddress> InterfaceAddresses()
{
    std::vector<SInterfaceAddress> out;
    std::vector<char> buffer = AdapterList();
    if (buffer.empty())
        return out;
    for (auto* pAdapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); pAdapter;
         pAdapter = pAdapter->Next) {
        if (pAdapter->OperStatus != IfOperStatusUp)
            continue;
        const bool bLoopback = pAdapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK;
        for (auto* pUnicast = pAdapter->FirstUnicastAddress; pUnicast; pUnicast = pUnicast->Next) {
            if (pUnicast->Address.lpSockaddr->sa_family != AF_INET)
                continue;
            const std::uint32_t address = HostOrder(pUnicast->Address.lpSockaddr);
            out.push_back({address, BroadcastOf(address, pUnicast->OnLinkPrefixLength), bLoopback});
        }
    }
    return out;
}

} // namespace sys
