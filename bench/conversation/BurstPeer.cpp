/*
 * Binds a loopback listener to a port the kernel picks, accepts one client on it and writes a byte
 * string to that client from a second thread. Accept has to come before Start, because the thread
 * sends on the descriptor Accept stores. Finish joins the thread before it reads the time left in
 * m_lastByte, so that field needs no lock.
 */
#include "BurstPeer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

} // namespace

CBurstPeer::CBurstPeer() : m_listenFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (m_listenFd < 0 || ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0
        || ::listen(m_listenFd, 1) != 0
        || ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        Fail("listen on 127.0.0.1");
    m_nPort = ntohs(addr.sin_port);
}

CBurstPeer::~CBurstPeer()
{
    if (m_writer.joinable())
        m_writer.join();
    for (int fd : {m_fd, m_listenFd})
        if (fd >= 0)
            ::close(fd);
}

void CBurstPeer::Accept()
{
    m_fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (m_fd < 0)
        Fail("accept");
}

void CBurstPeer::Start(std::string bytes)
{
    m_writer = std::thread([this, bytes = std::move(bytes)] {
        // send may take only part of the rest, so sent advances by what it took; an EINTR adds 0
        // and the same bytes are tried again.
        for (std::size_t sent = 0; sent < bytes.size();) {
            ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno != EINTR)
                Fail("send");
            sent += n > 0 ? static_cast<std::size_t>(n) : 0;
        }
        m_lastByte = Clock::now();
    });
}

CBurstPeer::Clock::time_point CBurstPeer::Finish()
{
    m_writer.join();
    return m_lastByte;
}
