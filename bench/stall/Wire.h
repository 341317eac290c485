#pragma once
// The benchmark's side of one connection to Kovalt: a blocking loopback
// socket, or a non-blocking one with TLS 1.3 over it, and the stream taken
// apart into the server's messages.
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class CTlsClient;

// Where every connection of the benchmark goes: Kovalt's port on loopback,
// and whether it is spoken to through TLS.
struct CServer {
    int nPort = 0;
    bool bTls = false;
};

class CWire {
public:
    using Clock = std::chrono::steady_clock;

    // Connects to 127.0.0.1 with Nagle's algorithm off, and runs the TLS
    // handshake when the server is spoken to through TLS; throws on failure.
    explicit CWire(const CServer& server);
    ~CWire();
    CWire(const CWire&) = delete;
    CWire& operator=(const CWire&) = delete;

    int Fd() const { return m_fd; }
    void Send(std::string_view bytes);
    // Appends what has arrived, waiting at most timeout for the first byte;
    // false when the peer has closed.
    bool Pump(std::chrono::milliseconds timeout);
    std::string& Inbox() { return m_inbox; }

    // Waits for the greeting; false at the deadline or on a close.
    bool AwaitGreeting(Clock::time_point deadline);
    // The next reply ("ok" or "ng"), skipping whole chat frames and join
    // notices relayed before the server read the request; "" on a close or
    // at the deadline.
    std::string AwaitReply(Clock::time_point deadline);

private:
    bool PumpTls(std::chrono::milliseconds timeout);
    void SendTls(std::string_view bytes);

    int m_fd = -1;
    std::string m_inbox;
    std::unique_ptr<CTlsClient> m_pTls;
    // A chatter's sender and receiver are two threads; a TLS session is
    // used by one at a time.
    std::mutex m_tlsMutex;
};

// The size of the whole message at the front of inbox, a chatter's frame or
// a join notice, or 0 while it is incomplete.
std::size_t NextMessage(std::string_view inbox);
bool IsChatFrame(std::string_view message);
