#pragma once
// The benchmark's side of one connection to Kovalt: a blocking loopback
// socket, and the stream taken apart into the server's messages.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

class CWire {
public:
    using Clock = std::chrono::steady_clock;

    // Connects to 127.0.0.1:nPort with Nagle's algorithm off; throws on failure.
    explicit CWire(int nPort);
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
    int m_fd = -1;
    std::string m_inbox;
};

// The size of the whole message at the front of inbox, a chatter's frame or
// a join notice, or 0 while it is incomplete.
std::size_t NextMessage(std::string_view inbox);
bool IsChatFrame(std::string_view message);
