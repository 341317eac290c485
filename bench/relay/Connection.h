#pragma once
// One client connection of the generator: a non-blocking TCP socket with
// Nagle's algorithm off, plain or with TLS 1.3 over it, an inbox of received
// bytes and an outbox of bytes the socket has not taken yet.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CTlsClient;

class SConnection {
public:
    using Clock = std::chrono::steady_clock;

    // Connects (waiting) and switches the socket to non-blocking; with tls,
    // then runs the TLS handshake (waiting). Throws on failure.
    SConnection(const std::string& host, int port, bool tls);
    ~SConnection();
    SConnection(SConnection&& other) noexcept;
    SConnection(const SConnection&) = delete;
    SConnection& operator=(const SConnection&) = delete;
    SConnection& operator=(SConnection&&) = delete;

    int Fd() const { return m_fd; }

    // Queues bytes and hands the socket as much as it takes now.
    void Send(std::string_view bytes);
    // Hands the socket more of the outbox; throws when the connection failed.
    void Flush();
    bool HasQueued() const { return m_nOutHead < m_strOut.size(); }

    // Appends whatever has arrived to the inbox; throws when the peer closed.
    void Receive();
    std::string_view Inbox() const { return {m_in.data(), m_nIn}; }
    // Drops the first count bytes of the inbox.
    void Consume(std::size_t count);

    // Receives (and flushes) until done() holds; false at the deadline.
    bool WaitUntil(const std::function<bool()>& done, Clock::time_point deadline);

private:
    // What the socket, or the TLS session over it, took of bytes: 0 when
    // nothing now.
    std::size_t SendSome(const char* bytes, std::size_t size);
    // Bytes received into buffer, 0 when none now, -1 when the peer closed.
    long ReceiveSome(char* buffer, std::size_t size);

    int m_fd = -1;
    std::unique_ptr<CTlsClient> m_pTls;
    // Received bytes are read straight into this buffer's free tail.
    std::vector<char> m_in;
    std::size_t m_nIn = 0;
    std::string m_strOut;
    std::size_t m_nOutHead = 0;
};
