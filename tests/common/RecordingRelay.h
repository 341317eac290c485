#pragma once
// A TCP relay on loopback that records every byte it passes, each way: what
// someone on the wire between a client and the server would capture. It runs
// on a thread of its own, taking any number of connections, until it goes.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class CRecordingRelay {
public:
    // Relays every connection to 127.0.0.1:nTargetPort; throws
    // std::runtime_error when it cannot listen.
    explicit CRecordingRelay(int nTargetPort);
    ~CRecordingRelay();
    CRecordingRelay(const CRecordingRelay&) = delete;
    CRecordingRelay& operator=(const CRecordingRelay&) = delete;

    int Port() const { return m_nPort; }
    // Everything the clients sent, and everything the server sent, so far.
    std::string FromClients();
    std::string FromServer();

private:
    void Run();

    int m_nTargetPort;
    int m_listenFd = -1;
    int m_nPort = 0;
    std::atomic<bool> m_bStop{false};
    std::mutex m_mutex;
    std::string m_fromClients;
    std::string m_fromServer;
    std::thread m_thread;
};
