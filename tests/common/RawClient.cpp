#include "RawClient.h"

#include "EventWait.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in Loopback(int nPort)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(nPort));
    return addr;
}

} // namespace

CRawClient::CRawClient(int nPort) : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    const sockaddr_in addr = Loopback(nPort);
    if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        Close();
        throw std::runtime_error("cannot connect to port " + std::to_string(nPort));
    }
}

CRawClient::~CRawClient() { Close(); }

void CRawClient::Send(std::string_view bytes)
{
    if (::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("send failed");
}

void CRawClient::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void CRawClient::Reset()
{
    const linger abort{1, 0};
    if (m_fd >= 0)
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    Close();
}

bool CRawClient::WaitForBytes(std::size_t nCount, int timeoutMs)
{
    return WaitUntil([&] { Pump(0); return m_received.size() >= nCount; }, timeoutMs);
}

bool CRawClient::WaitForClose(int timeoutMs)
{
    return WaitUntil([&] { Pump(0); return m_bPeerClosed; }, timeoutMs);
}

bool CRawClient::ReadFor(std::size_t nCount, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_received.size() < nCount && !m_bPeerClosed) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        Pump(static_cast<int>(left.count()));
    }
    return m_received.size() >= nCount;
}

int CRawClient::LocalPort() const
{
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return -1;
    return ntohs(addr.sin_port);
}

std::string CRawClient::Take(std::size_t nCount)
{
    std::string head = m_received.substr(0, nCount);
    m_received.erase(0, head.size());
    return head;
}

void CRawClient::Pump(int timeoutMs)
{
    pollfd pfd{m_fd, POLLIN, 0};
    if (m_fd < 0 || m_bPeerClosed || ::poll(&pfd, 1, timeoutMs) <= 0)
        return;
    char buffer[4096];
    ssize_t n;
    while ((n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
        m_received.append(buffer, static_cast<std::size_t>(n));
    // An orderly close reads 0; a reset is a close too.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
        m_bPeerClosed = true;
}
