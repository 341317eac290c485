/*
 * Moves bytes between a loopback socket and an in-memory inbox, and takes the server's messages
 * off the inbox's front. Whether m_pTls is set decides if Send and Pump use the session or the
 * bare socket. Pump only appends; AwaitGreeting and AwaitReply call it until enough has arrived,
 * erase what they used and leave the rest for the next call. The greeting has to be taken first,
 * because AwaitReply knows only replies, chat frames and join notices. The inbox has no lock, so
 * one thread at a time may receive.
 */
#include "Wire.h"

#include "TlsClient.h"
#include "protocol/Protocol.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A handshake waits on a server that is busy with other connections too.
constexpr auto kHandshakeTimeout = std::chrono::seconds(60);

} // namespace

// A constructor that throws gets no destructor call, so each failure after the socket is opened
// closes the descriptor itself.
CWire::CWire(const CServer& server)
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_fd < 0)
        throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server.nPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(m_fd);
        throw std::runtime_error("connect failed");
    }
    int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // A plain connection stays blocking, which Send relies on to wait for buffer space.
    if (!server.bTls)
        return;
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    try {
        m_pTls = std::make_unique<CTlsClient>(m_fd);
        m_pTls->Handshake(Clock::now() + kHandshakeTimeout);
    } catch (...) {
        // The session goes before the descriptor it was built on, as in the destructor.
        m_pTls.reset();
        ::close(m_fd);
        throw;
    }
}

CWire::~CWire()
{
    m_pTls.reset();
    ::close(m_fd);
}

void CWire::Send(std::string_view bytes)
{
    if (m_pTls) {
        SendTls(bytes);
        return;
    }
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return, where SIGPIPE would
        // end the process. The call may take only part of the bytes; the loop sends the rest.
        ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw std::runtime_error("send failed");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The socket waited on without the lock, so that the receiver may read
// meanwhile.
void CWire::SendTls(std::string_view bytes)
{
    while (!bytes.empty()) {
        std::size_t n = 0;
        {
            std::scoped_lock lock(m_tlsMutex);
            n = m_pTls->Write(bytes.data(), bytes.size());
        }
        // Nothing was taken, so wait up to 100 ms for room and offer the same bytes again. There
        // is no overall deadline.
        if (n == 0) {
            pollfd p{m_fd, POLLOUT, 0};
            ::poll(&p, 1, 100);
        }
        bytes.remove_prefix(n);
    }
}

bool CWire::Pump(std::chrono::milliseconds timeout)
{
    if (m_pTls)
        return PumpTls(timeout);
    pollfd p{m_fd, POLLIN, 0};
    // True means the connection still stands, not that bytes came: a timeout ends here too, and
    // callers check the inbox.
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0)
        return true;
    char buffer[65536];
    ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
    // 0 is the peer's orderly close and gives false; an interrupted call leaves the connection
    // usable and gives true.
    if (n <= 0)
        return n < 0 && (errno == EAGAIN || errno == EINTR);
    m_inbox.append(buffer, static_cast<std::size_t>(n));
    return true;
}

// Read until the session has nothing more: bytes it holds decrypted would
// not make the socket readable.
bool CWire::PumpTls(std::chrono::milliseconds timeout)
{
    pollfd p{m_fd, POLLIN, 0};
    // Waits before taking the lock, so that a sender is not held up while the connection is
    // silent.
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0)
        return true;
    char buffer[65536];
    std::scoped_lock lock(m_tlsMutex);
    try {
        for (;;) {
            const long n = m_pTls->Read(buffer, sizeof buffer);
            // 0 means nothing more for now and keeps the connection; a negative count reports its
            // end, as does an exception from the session.
            if (n <= 0)
                return n == 0;
            m_inbox.append(buffer, static_cast<std::size_t>(n));
        }
    } catch (const std::runtime_error&) {
        return false;
    }
}

namespace {

std::chrono::milliseconds Left(CWire::Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - CWire::Clock::now());
    // Cut off at 0 because poll takes a negative timeout as no limit at all. With 0.4 ms left the
    // result is also 0, and poll returns at once.
    return std::max(left, std::chrono::milliseconds(0));
}

} // namespace

bool CWire::AwaitGreeting(Clock::time_point deadline)
{
    while (m_inbox.size() < protocol::kGreeting.size()) {
        if (Clock::now() >= deadline || !Pump(Left(deadline)))
            return false;
    }
    const bool bGreeted = m_inbox.starts_with(protocol::kGreeting);
    // These bytes go even when they do not match; anything that arrived behind them stays.
    m_inbox.erase(0, protocol::kGreeting.size());
    return bGreeted;
}

std::string CWire::AwaitReply(Clock::time_point deadline)
{
    for (;;) {
        // Looked for before NextMessage, which would count a reply's bytes as part of a join
        // notice. The length of kOk serves for both replies, so the two must be equally long.
        if (m_inbox.size() >= protocol::kOk.size() &&
            (m_inbox.starts_with(protocol::kOk) || m_inbox.starts_with(protocol::kNg))) {
            std::string reply = m_inbox.substr(0, protocol::kOk.size());
            m_inbox.erase(0, reply.size());
            return reply;
        }
        if (std::size_t n = NextMessage(m_inbox)) {
            m_inbox.erase(0, n);
            // Looks again before waiting, as the reply may already lie behind the message just
            // dropped.
            continue;
        }
        if (Clock::now() >= deadline || !Pump(Left(deadline)))
            return "";
    }
}

// A chatter's frame starts "c<digit>："; its join notice "c<digit>さん".
bool IsChatFrame(std::string_view message)
{
    return message.size() >= 4 && message[0] == 'c' && message[1] >= '0' && message[1] <= '9' &&
           message.substr(2, 2) == "\x81\x46";
}

// The front of inbox must be the start of a message, for whatever is not a chatter's frame is
// measured as a join notice.
std::size_t NextMessage(std::string_view inbox)
{
    // Four bytes, a two-character name and the two-byte separator, are needed to tell the kinds
    // apart.
    if (inbox.size() < 4)
        return 0;
    const std::size_t size =
        IsChatFrame(inbox) ? protocol::kChatFrameSize : protocol::kJoinNoticeSize;
    return inbox.size() >= size ? size : 0;
}
