/*
 * Ties a UDP descriptor to an event loop watch: Create makes both, Close drops both, and m_fd
 * alone tells whether the socket is open. Readiness arrives as OnReceive, where a handler can
 * drain datagrams through TakeWaiting. Failed sends and reads leave their code as the last socket
 * error, by which TakeWaiting tells an empty queue from a failed read.
 */
#include "platform/net/DatagramSocket.h"

#include "platform/net/SocketError.h"
#include "platform/net/detail/EventLoop.h"
#include "platform/net/detail/SocketCalls.h"

#include <string>

namespace {

bool Fail(int nError)
{
    SetLastSocketError(nError);
    return false;
}

} // namespace

struct CDatagramSocket::Impl {
    std::unique_ptr<loop::CSocketWatch> pWatch;
};

CDatagramSocket::CDatagramSocket() = default;

CDatagramSocket::~CDatagramSocket() { Close(); }

bool CDatagramSocket::Create(int nPort, EPort port)
{
    if (IsOpen())
        return Fail(socket_error::kIsConnected);
    sys::SResult fd = sys::OpenUdp();
    if (!fd.Ok())
        return Fail(fd.error);
    const int nFd = static_cast<int>(fd.value);
    // Sharing must be set before the bind, because the bind is what fails on a port already taken.
    sys::SResult r = port == EPort::Shared ? sys::SharePort(nFd) : sys::SResult{};
    if (r.Ok())
        r = sys::BindAny(nFd, nPort);
    if (!r.Ok()) {
        sys::Close(nFd);
        return Fail(r.error);
    }
    // Set only once the bind has succeeded, so a failed Create leaves the socket closed and can be
    // repeated.
    m_fd = nFd;
    m_pImpl = std::make_unique<Impl>();
    m_pImpl->pWatch = loop::WatchSocket(m_fd, [this](bool) { OnReceive(); });
    m_pImpl->pWatch->Want(true, false);
    return true;
}

bool CDatagramSocket::AllowBroadcast()
{
    if (!IsOpen())
        return Fail(socket_error::kNotSocket);
    sys::SResult r = sys::AllowBroadcast(m_fd);
    return r.Ok() || Fail(r.error);
}

int CDatagramSocket::SendTo(const char* pBuf, int nLen, std::uint32_t address, int nPort)
{
    if (!IsOpen())
        return Fail(socket_error::kNotSocket), -1;
    sys::SResult r = sys::SendTo(m_fd, pBuf, static_cast<std::size_t>(nLen), address, nPort);
    return r.Ok() ? static_cast<int>(r.value) : (Fail(r.error), -1);
}

int CDatagramSocket::ReceiveFrom(char* pBuf, int nLen, std::uint32_t& address, int& nPort)
{
    if (!IsOpen())
        return Fail(socket_error::kNotSocket), -1;
    sys::SResult r = sys::ReceiveFrom(m_fd, pBuf, static_cast<std::size_t>(nLen), address, nPort);
    return r.Ok() ? static_cast<int>(r.value) : (Fail(r.error), -1);
}

void CDatagramSocket::TakeWaiting(std::size_t nMaxSize, const Taker& take)
{
    constexpr int kDatagramsPerNotification = 32;
    // One byte more than the largest taken, so that a longer one shows as such.
    std::string buffer(nMaxSize + 1, '\0');
    for (int k = 0; k < kDatagramsPerNotification; ++k) {
        std::uint32_t address = 0;
        int nPort = 0;
        const int n = ReceiveFrom(buffer.data(), static_cast<int>(buffer.size()), address, nPort);
        // Any other failure uses up one of the 32 turns, so a lasting error cannot keep the loop
        // here.
        if (n < 0 && GetLastSocketError() == socket_error::kWouldBlock)
            return;
        // With nMaxSize 512 the buffer holds 513 bytes: a datagram of 512 is taken, one of 600
        // gives n above 512 and is dropped. An empty datagram (n = 0) is handed on.
        if (n >= 0 && n <= static_cast<int>(nMaxSize))
            take({buffer.data(), static_cast<std::size_t>(n)}, address, nPort);
    }
}

void CDatagramSocket::Close()
{
    if (!IsOpen())
        return;
    // The watch goes before its descriptor, whose number the system may give to another socket
    // once closed.
    m_pImpl.reset();
    sys::Close(m_fd);
    m_fd = kNoSocket;
}

int CDatagramSocket::GetLocalPort() const
{
    if (!IsOpen())
        return -1;
    sys::SResult r = sys::LocalPort(m_fd);
    return r.Ok() ? static_cast<int>(r.value) : -1;
}
