#pragma once
// The real server, in-process, on a thread of its own: it pauses with
// sleeps between the steps of an exchange, and the client must be able to
// answer meanwhile. No pause before the greeting (a short one with TLS); a
// short one between the steps; the cheapest password hashing.
#include <QThread>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CChatServer;

class CServerThread {
public:
    static constexpr std::chrono::milliseconds kFollowUpPause{100};
    static constexpr std::chrono::milliseconds kTlsAcceptPause{200};

    // bTls: the server has its key and speaks TLS to clients that ask.
    explicit CServerThread(std::filesystem::path folder, bool bTls = false);
    ~CServerThread();
    CServerThread(const CServerThread&) = delete;
    CServerThread& operator=(const CServerThread&) = delete;

    int Port() const { return m_nPort; }
    // The server's key as people read it; empty without TLS.
    const std::string& FingerprintDigits() const { return m_strDigits; }
    // Closes every client connection and stops listening.
    void Shutdown();
    // The server's log lines so far, CP932.
    std::vector<std::string> Log() const;

private:
    void RunThere(const std::function<void()>& task);

    QThread m_thread;
    std::unique_ptr<QObject> m_pContext;
    std::unique_ptr<CChatServer> m_pServer;
    int m_nPort = -1;
    std::string m_strDigits;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_log;
};
