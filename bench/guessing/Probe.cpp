/*
 * Runs one blocking TCP connection whose reads are bounded by a deadline. Take and AwaitClose both
 * loop over Pump, which waits for data and appends it to m_inbox; Take cuts its answer off the
 * front and leaves the rest for the next call. Once m_bClosed is set, reads have only the buffered
 * bytes to go on.
 */
#include "Probe.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in Address(std::uint32_t address, int nPort)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(nPort));
    a.sin_addr.s_addr = htonl(address);
    return a;
}

} // namespace

CProbe::CProbe(std::uint32_t source, int nPort)
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_fd < 0)
        throw std::runtime_error("socket failed");
    const sockaddr_in from = Address(source, 0);
    const sockaddr_in to = Address(INADDR_LOOPBACK, nPort);
    // The destructor does not run when a constructor throws, so the descriptor is closed here
    // first.
    if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(m_fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        ::close(m_fd);
        throw std::runtime_error("connect failed");
    }
    int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

CProbe::~CProbe() { ::close(m_fd); }

void CProbe::Send(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return; // the server has closed; the next read says so
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Appends what arrives before the deadline; false on a close or at the deadline.
bool CProbe::Pump(Clock::time_point deadline)
{
    // Rounded up, so that 0.3 ms left becomes a 1 ms poll and does not count as the deadline
    // reached.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (m_bClosed || left.count() <= 0)
        return false;
    pollfd p{m_fd, POLLIN, 0};
    // A timeout or an interrupted poll returns true: nothing has come yet, and the caller's next
    // round checks the deadline again.
    if (::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000))) <= 0)
        return true;
    char buffer[4096];
    const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
    if (n <= 0) {
        m_bClosed = n == 0 || errno != EINTR;
        return !m_bClosed;
    }
    m_inbox.append(buffer, static_cast<std::size_t>(n));
    return true;
}

std::string CProbe::Take(std::size_t nCount, Clock::time_point deadline)
{
    while (m_inbox.size() < nCount) {
        if (!Pump(deadline))
            return {};
    }
    std::string bytes = m_inbox.substr(0, nCount);
    m_inbox.erase(0, nCount);
    return bytes;
}

bool CProbe::AwaitClose(Clock::time_point deadline)
{
    while (m_inbox.empty() && Pump(deadline)) {
    }
    // Bytes that came before the close also make this false.
    return m_bClosed && m_inbox.empty();
}
