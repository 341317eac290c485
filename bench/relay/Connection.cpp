/*
 * Moves bytes both ways over one TCP connection, through the TLS session when there is one. Send
 * appends to the outbox and Flush drains it as far as the socket allows; Receive fills the inbox,
 * which the caller reads through Inbox and then shortens with Consume. WaitUntil drives both
 * directions with poll until a condition holds or time runs out. Socket failures and a closed peer
 * surface as exceptions.
 */
#include "Connection.h"

#include "TlsClient.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

int ConnectTo(const std::string& host, int port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    // There is no name lookup, so "localhost" is refused.
    if (inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1)
        throw std::runtime_error("not an IPv4 address: " + host);
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        Fail("socket");
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        Fail("connect");
    }
    int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Done only now, so that connect above waits until the connection stands; F_GETFL keeps the
    // other flags.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

// A handshake waits on a server that is setting up other clients too.
constexpr auto kHandshakeTimeout = std::chrono::seconds(15);

} // namespace

SConnection::SConnection(const std::string& host, int port, bool tls) : m_fd(ConnectTo(host, port))
{
    if (!tls)
        return;
    try {
        m_pTls = std::make_unique<CTlsClient>(m_fd);
        m_pTls->Handshake(Clock::now() + kHandshakeTimeout);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the descriptor is closed here,
        // after the session that uses it.
        m_pTls.reset();
        close(m_fd);
        throw;
    }
}

SConnection::~SConnection()
{
    m_pTls.reset();
    if (m_fd >= 0)
        close(m_fd);
}

SConnection::SConnection(SConnection&& other) noexcept
    : m_fd(other.m_fd), m_pTls(std::move(other.m_pTls)), m_in(std::move(other.m_in)), m_nIn(other.m_nIn),
      m_strOut(std::move(other.m_strOut)), m_nOutHead(other.m_nOutHead)
{
    // Keeps the moved-from object's destructor from closing the descriptor.
    other.m_fd = -1;
}

void SConnection::Send(std::string_view bytes)
{
    m_strOut.append(bytes);
    Flush();
}

void SConnection::Flush()
{
    while (HasQueued()) {
        std::size_t n = SendSome(m_strOut.data() + m_nOutHead, m_strOut.size() - m_nOutHead);
        if (n == 0)
            return;
        // With 100 bytes queued and 60 taken, the next attempt starts at byte 60; the string is
        // emptied only once all is out.
        m_nOutHead += n;
    }
    m_strOut.clear();
    m_nOutHead = 0;
}

std::size_t SConnection::SendSome(const char* bytes, std::size_t size)
{
    if (m_pTls)
        return m_pTls->Write(bytes, size);
    // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that ends the
    // process.
    ssize_t n = send(m_fd, bytes, size, MSG_NOSIGNAL);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return 0;
    if (n < 0)
        Fail("send");
    return static_cast<std::size_t>(n);
}

// A short read means the socket is empty; TLS, which hands out a record at
// a time, is read until it has nothing more.
void SConnection::Receive()
{
    constexpr std::size_t kChunk = 64 * 1024;
    for (;;) {
        // Growing may move the buffer, so a view taken from Inbox() earlier must not be used
        // afterwards.
        if (m_in.size() < m_nIn + kChunk)
            m_in.resize(m_nIn + kChunk);
        long n = ReceiveSome(m_in.data() + m_nIn, kChunk);
        if (n > 0) {
            m_nIn += static_cast<std::size_t>(n);
            if (!m_pTls && static_cast<std::size_t>(n) < kChunk)
                return;
            continue;
        }
        if (n == 0)
            return;
        throw std::runtime_error("the relay closed a connection");
    }
}

long SConnection::ReceiveSome(char* buffer, std::size_t size)
{
    if (m_pTls)
        return m_pTls->Read(buffer, size);
    ssize_t n = recv(m_fd, buffer, size, 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return 0;
    if (n < 0)
        Fail("recv");
    // recv returns 0 at the end of the stream, but 0 already means "none now" here, so it becomes
    // -1.
    return n > 0 ? static_cast<long>(n) : -1;
}

void SConnection::Consume(std::size_t count)
{
    // count must not exceed m_nIn, or the unsigned difference wraps.
    std::memmove(m_in.data(), m_in.data() + count, m_nIn - count);
    m_nIn -= count;
}

bool SConnection::WaitUntil(const std::function<bool()>& done, Clock::time_point deadline)
{
    while (!done()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        // POLLOUT is asked for only while bytes are queued: a socket with room is writable at
        // once, and the loop would spin.
        pollfd p{m_fd, static_cast<short>(POLLIN | (HasQueued() ? POLLOUT : 0)), 0};
        // The cast above cut off part of a millisecond, so one is added; an interrupted poll just
        // goes round the loop again.
        if (poll(&p, 1, static_cast<int>(left.count()) + 1) < 0 && errno != EINTR)
            Fail("poll");
        Flush();
        if (p.revents & (POLLIN | POLLHUP | POLLERR))
            Receive();
    }
    return true;
}
