#pragma once
// The server's end of the client's connection in the burst: a listener on
// 127.0.0.1 and, per burst, a thread of its own that writes the bytes as
// fast as the connection takes them, as a server relaying a flood does.
#include <chrono>
#include <string>
#include <thread>

class CBurstPeer {
public:
    using Clock = std::chrono::steady_clock;

    CBurstPeer();
    ~CBurstPeer();
    CBurstPeer(const CBurstPeer&) = delete;
    CBurstPeer& operator=(const CBurstPeer&) = delete;

    int Port() const { return m_nPort; }
    // Takes the connection the client has made.
    void Accept();
    // Starts writing bytes and returns at once.
    void Start(std::string bytes);
    // Waits for the writing to end; returns when its last byte was handed over.
    Clock::time_point Finish();

private:
    int m_listenFd = -1;
    int m_fd = -1;
    int m_nPort = 0;
    std::thread m_writer;
    Clock::time_point m_lastByte;
};
