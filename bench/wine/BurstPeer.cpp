// bench/conversation's peer on Winsock, for the burst under Wine.
#include "bench/conversation/BurstPeer.h"

#include <winsock2.h>

#include <cstdint>
#include <stdexcept>

namespace {

// Handle and Fd widen and narrow through a signed type, so INVALID_SOCKET becomes -1 and -1
// becomes INVALID_SOCKET again.
SOCKET Handle(int fd) { return static_cast<SOCKET>(static_cast<std::intptr_t>(fd)); }

int Fd(SOCKET s) { return static_cast<int>(static_cast<std::intptr_t>(s)); }

} // namespace

CBurstPeer::CBurstPeer() : m_listenFd(Fd(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)))
{
    // The port stays 0, so the system picks a free one, which getsockname reads back. A failed
    // socket call shows up as a failed bind.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int len = sizeof addr;
    if (bind(Handle(m_listenFd), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0
        || listen(Handle(m_listenFd), 1) != 0
        || getsockname(Handle(m_listenFd), reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("listen on 127.0.0.1");
    m_nPort = ntohs(addr.sin_port);
}

CBurstPeer::~CBurstPeer()
{
    // Destroying a joinable thread would end the process, and the writer needs its socket until it
    // is done.
    if (m_writer.joinable())
        m_writer.join();
    for (int fd : {m_fd, m_listenFd})
        if (fd >= 0)
            closesocket(Handle(fd));
}

void CBurstPeer::Accept()
{
    const SOCKET s = accept(Handle(m_listenFd), nullptr, nullptr);
    if (s == INVALID_SOCKET)
        throw std::runtime_error("accept");
    m_fd = Fd(s);
}

// Finish must come between two calls: assigning over a joinable thread ends the process.
void CBurstPeer::Start(std::string bytes)
{
    m_writer = std::thread([this, bytes = std::move(bytes)] {
        for (std::size_t sent = 0; sent < bytes.size();) {
            const int n = send(Handle(m_fd), bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
            if (n <= 0)
                throw std::runtime_error("send");
            sent += static_cast<std::size_t>(n);
        }
        // The moment send took the last bytes, not when they arrived.
        m_lastByte = Clock::now();
    });
}

CBurstPeer::Clock::time_point CBurstPeer::Finish()
{
    // After the join, m_lastByte can be read without a lock.
    m_writer.join();
    return m_lastByte;
}
