/*
 * Listens on a port the system picks and keeps each accepted connection, recording its bytes and
 * answering from a queue of scripted replies. The socket callbacks only set flags or hand over to
 * OnData, so events must run between a client's action and the test's check of it. Accept has to
 * be called before Send or Close, since both work on the last entry of m_connections.
 */
#include "PeerServer.h"

#include "EventWait.h"
#include "platform/tls/TlsSession.h"
#include "protocol/Protocol.h"

class CPeerServer::SConnection : public CAsyncSocket {
public:
    explicit SConnection(CPeerServer& owner) : m_owner(owner) {}
    bool bClientClosed = false;
    std::vector<std::string> reads;

protected:
    void OnReceive(int) override { m_owner.OnData(*this); }
    void OnClose(int) override { bClientClosed = true; }

private:
    CPeerServer& m_owner;
};

class CPeerServer::CListener : public CAsyncSocket {
public:
    bool bPending = false;

protected:
    void OnAccept(int) override { bPending = true; }
};

CPeerServer::CPeerServer(const CTlsIdentity* pIdentity)
    : m_pListener(std::make_unique<CListener>()), m_pIdentity(pIdentity)
{
    // m_nPort stays -1 if either call fails; otherwise it holds the port chosen in place of the 0
    // asked for.
    if (m_pListener->Create(0) && m_pListener->Listen())
        m_nPort = m_pListener->GetLocalPort();
}

CPeerServer::~CPeerServer() = default;

bool CPeerServer::Accept()
{
    if (!WaitUntil([this] { return m_pListener->bPending; }))
        return false;
    m_pListener->bPending = false;
    m_connections.push_back(std::make_unique<SConnection>(*this));
    if (!m_pListener->Accept(*m_connections.back()))
        return false;
    if (m_pIdentity)
        m_connections.back()->StartLayer(CTlsSession::Server(*m_pIdentity));
    return true;
}

bool CPeerServer::Pending() const { return m_pListener->bPending; }

std::vector<std::string> CPeerServer::ReadsOf(std::size_t nConnection) const
{
    return nConnection < m_connections.size() ? m_connections[nConnection]->reads : std::vector<std::string>{};
}

void CPeerServer::Send(const std::string& bytes)
{
    m_connections.back()->Send(bytes.data(), static_cast<int>(bytes.size()));
}

void CPeerServer::ReplyWith(std::vector<std::string> replies)
{
    m_replies.assign(replies.begin(), replies.end());
}

std::string CPeerServer::Received() const
{
    std::string all;
    for (const std::string& read : m_reads)
        all += read;
    return all;
}

// Before the first Accept the index wraps round to the largest size_t, which the bounds check in
// the other overload turns into false.
bool CPeerServer::ClientClosed() const { return ClientClosed(m_connections.size() - 1); }

bool CPeerServer::ClientClosed(std::size_t nConnection) const
{
    return nConnection < m_connections.size() && m_connections[nConnection]->bClientClosed;
}

void CPeerServer::Close() { m_connections.back()->Close(); }

void CPeerServer::OnData(SConnection& connection)
{
    std::string buffer(4096, '\0');
    int nCount = connection.Receive(buffer.data(), static_cast<int>(buffer.size()));
    if (nCount <= 0)
        return;
    connection.reads.push_back(buffer.substr(0, static_cast<std::size_t>(nCount)));
    // A late message on an earlier connection is kept in that connection's own reads but uses up
    // no reply.
    if (&connection != m_connections.back().get())
        return;
    m_reads.push_back(connection.reads.back());
    if (m_replies.empty())
        return;
    // One read takes one reply, so two client messages that arrive in a single read get one
    // answer.
    Send(m_replies.front());
    m_replies.pop_front();
}

void GreetAndAcceptLogin(CPeerServer& peer, const std::string& behind)
{
    peer.ReplyWith({protocol::kOk, protocol::kOk, protocol::kOk + behind});
    peer.Send(protocol::kGreeting);
}
