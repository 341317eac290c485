#pragma once
// A stand-in server on 127.0.0.1 that the test drives byte by byte, on the
// test's own thread: it greets, answers each message the client sends with
// the next scripted reply, and keeps everything it received. Given an
// identity it speaks TLS on every connection, and what it keeps and sends
// is what runs inside.
#include "platform/net/AsyncSocket.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class CTlsIdentity;

class CPeerServer {
public:
    explicit CPeerServer(const CTlsIdentity* pIdentity = nullptr);
    ~CPeerServer();

    int Port() const { return m_nPort; }
    // Waits for the client's next connection; the calls below concern the
    // latest one.
    bool Accept();
    // Whether a connection waits that Accept has not taken.
    bool Pending() const;
    void Send(const std::string& bytes);
    // One reply for each message received from now on, in order; messages
    // beyond the list get none.
    void ReplyWith(std::vector<std::string> replies);
    // Each read of the client's bytes, in order.
    const std::vector<std::string>& Reads() const { return m_reads; }
    // The reads of one connection, counted from 0, whether or not latest.
    std::vector<std::string> ReadsOf(std::size_t nConnection) const;
    std::string Received() const;
    bool ClientClosed() const;
    // Whether the client closed an earlier connection, counted from 0.
    bool ClientClosed(std::size_t nConnection) const;
    void Close();

private:
    class SConnection;
    class CListener;

    void OnData(SConnection& connection);

    std::unique_ptr<CListener> m_pListener;
    std::vector<std::unique_ptr<SConnection>> m_connections;
    const CTlsIdentity* m_pIdentity;
    int m_nPort = -1;
    std::deque<std::string> m_replies;
    std::vector<std::string> m_reads;
};

// The greeting and three "ok" replies of a login that goes through,
// the last one followed by behind (the join notice, say).
void GreetAndAcceptLogin(CPeerServer& peer, const std::string& behind = {});
