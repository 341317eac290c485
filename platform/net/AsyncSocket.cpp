#include "platform/net/AsyncSocket.h"

#include "platform/net/SocketError.h"
#include "platform/net/detail/EventLoop.h"
#include "platform/net/detail/SendCoalescer.h"
#include "platform/net/detail/SocketCalls.h"

#include <memory>
#include <vector>

namespace {

// Released sockets wait here for the event loop; whatever still waits when
// the program ends goes with it.
std::vector<std::unique_ptr<CAsyncSocket>>& ReleasedSockets()
{
    static std::vector<std::unique_ptr<CAsyncSocket>> released;
    return released;
}

// Taken out of the list first, so that a socket that goes may release another.
void DeleteReleasedSockets()
{
    std::vector<std::unique_ptr<CAsyncSocket>> released;
    released.swap(ReleasedSockets());
}

} // namespace

// The backend's watch of an open socket; deleting it cancels its
// notifications and the calls it was asked to run later.
struct CAsyncSocket::Impl {
    std::unique_ptr<loop::CSocketWatch> pWatch;
};

CAsyncSocket::CHandlerScope::CHandlerScope(CAsyncSocket& socket) : m_socket(socket)
{
    ++m_socket.m_nHandlersRunning;
}

CAsyncSocket::CHandlerScope::~CHandlerScope()
{
    if (--m_socket.m_nHandlersRunning == 0 && m_socket.m_bReleased)
        m_socket.GoWhenIdle();
}

CAsyncSocket::CAsyncSocket() = default;

CAsyncSocket::~CAsyncSocket() { Detach(); }

bool CAsyncSocket::Create(int nPort)
{
    if (IsOpen())
        return Fail(socket_error::kIsConnected);
    sys::SResult fd = sys::OpenTcp();
    if (!fd.Ok())
        return Fail(fd.error);
    sys::SResult bound = sys::BindAny(static_cast<int>(fd.value), nPort);
    if (!bound.Ok()) {
        sys::Close(static_cast<int>(fd.value));
        return Fail(bound.error);
    }
    Attach(static_cast<int>(fd.value));
    return true;
}

bool CAsyncSocket::Listen(int nBacklog)
{
    if (!IsOpen())
        return Fail(socket_error::kNotSocket);
    sys::SResult r = sys::Listen(m_fd, nBacklog);
    if (!r.Ok())
        return Fail(r.error);
    m_bListening = true;
    StartNotifications();
    return true;
}

bool CAsyncSocket::Accept(CAsyncSocket& rConnected)
{
    if (!m_bListening)
        return Fail(socket_error::kInvalid);
    StartNotifications();
    if (rConnected.IsOpen())
        return Fail(socket_error::kIsConnected);
    sys::SResult fd = sys::Accept(m_fd);
    if (!fd.Ok())
        return Fail(fd.error);
    rConnected.Attach(static_cast<int>(fd.value));
    rConnected.m_bConnected = true;
    rConnected.StartNotifications();
    return true;
}

int CAsyncSocket::Send(const char* pBuf, int nLen)
{
    if (!m_bConnected || m_bSendFailed)
        return Fail(m_bSendFailed ? socket_error::kBrokenPipe : socket_error::kNotConnected), -1;
    // Bytes queued by SendLater go first. Send may run inside a loop over
    // every connection, so a failure is reported from the event loop.
    if (int nError = m_strQueued.empty() ? 0 : SendQueued()) {
        GiveUpSending();
        ReportCloseLater(nError);
        return Fail(nError), -1;
    }
    std::size_t sent = 0;
    if (m_strQueued.empty()) {
        sys::SResult r = sys::Send(m_fd, pBuf, static_cast<std::size_t>(nLen));
        if (!r.Ok() && !r.WouldBlock())
            return Fail(r.error), -1;
        sent = r.Ok() ? static_cast<std::size_t>(r.value) : 0;
    }
    return Enqueue(pBuf + sent, static_cast<std::size_t>(nLen) - sent) < 0 ? -1 : nLen;
}

int CAsyncSocket::SendLater(const char* pBuf, int nLen)
{
    if (!m_bConnected || m_bSendFailed)
        return Fail(m_bSendFailed ? socket_error::kBrokenPipe : socket_error::kNotConnected), -1;
    if (Enqueue(pBuf, static_cast<std::size_t>(nLen)) < 0)
        return -1;
    send_coalescer::RequestFlush(this);
    return nLen;
}

int CAsyncSocket::Enqueue(const char* pBuf, std::size_t nLen)
{
    m_strQueued.append(pBuf, nLen);
    if (m_strQueued.size() > kMaxQueuedBytes) {
        GiveUpSending();
        ReportCloseLater(socket_error::kNoBuffers);
        return Fail(socket_error::kNoBuffers), -1;
    }
    UpdateNotifiers();
    return 0;
}

int CAsyncSocket::Receive(char* pBuf, int nLen)
{
    if (!m_bConnected)
        return Fail(socket_error::kNotConnected), -1;
    StartNotifications();
    sys::SResult r = sys::Receive(m_fd, pBuf, static_cast<std::size_t>(nLen));
    if (!r.Ok())
        return Fail(r.error), -1;
    return static_cast<int>(r.value);
}

bool CAsyncSocket::ShutDown()
{
    if (!m_bConnected)
        return Fail(socket_error::kNotConnected);
    if (!m_strQueued.empty()) {
        m_bShutDownPending = true;
        return true;
    }
    sys::SResult r = sys::ShutDownSend(m_fd);
    return r.Ok() || Fail(r.error);
}

void CAsyncSocket::Close() { Detach(); }

void CAsyncSocket::Release()
{
    if (m_bReleased)
        return;
    Close();
    m_bReleased = true;
    if (m_nHandlersRunning == 0)
        GoWhenIdle();
}

void CAsyncSocket::GoWhenIdle()
{
    std::vector<std::unique_ptr<CAsyncSocket>>& released = ReleasedSockets();
    if (released.empty())
        loop::Post(DeleteReleasedSockets);
    released.emplace_back(this);
}

int CAsyncSocket::GetLocalPort() const
{
    if (!IsOpen())
        return -1;
    sys::SResult r = sys::LocalPort(m_fd);
    return r.Ok() ? static_cast<int>(r.value) : -1;
}

std::uint32_t CAsyncSocket::GetPeerAddress() const
{
    std::uint32_t address = 0;
    if (IsOpen())
        sys::PeerAddress(m_fd, address);
    return address;
}

int CAsyncSocket::GetLastError() { return GetLastSocketError(); }

void CAsyncSocket::OnAccept(int) {}
void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnClose(int) {}

bool CAsyncSocket::Fail(int nError)
{
    SetLastSocketError(nError);
    return false;
}

void CAsyncSocket::StartNotifications()
{
    m_bArmed = true;
    UpdateNotifiers();
}

void CAsyncSocket::Attach(int fd)
{
    // An unconnected socket polls as hung up; nothing is armed until it is
    // listening or connected.
    m_fd = fd;
    sys::NoDelay(fd);
    m_pImpl = std::make_unique<Impl>();
    m_pImpl->pWatch = loop::WatchSocket(
        fd, [this](bool bWritable) { OnReady(bWritable ? EReadiness::Write : EReadiness::Read); });
    UpdateNotifiers();
}

void CAsyncSocket::Detach()
{
    if (!IsOpen())
        return;
    send_coalescer::Forget(this);
    if (!m_strQueued.empty())
        sys::Send(m_fd, m_strQueued.data(), m_strQueued.size());
    m_pImpl.reset();
    sys::Close(m_fd);
    m_fd = kNoSocket;
    m_bListening = m_bConnected = m_bArmed = m_bCloseReported = m_bSendFailed = m_bShutDownPending = false;
    m_strQueued.clear();
}

void CAsyncSocket::UpdateNotifiers()
{
    if (!IsOpen())
        return;
    bool bNotify = m_bArmed && !m_bCloseReported && m_nReadWaitsRunning == 0;
    m_pImpl->pWatch->Want(m_nReadWaiters > 0 || bNotify, m_nWriteWaiters > 0 || !m_strQueued.empty());
}

void CAsyncSocket::OnReady(EReadiness r)
{
    CHandlerScope running(*this);
    if (r == EReadiness::Read)
        Readable();
    else
        FlushQueued();
}

void CAsyncSocket::Readable()
{
    if (m_bListening) {
        m_bArmed = false;
        UpdateNotifiers();
        OnAccept(0);
        return;
    }
    sys::SResult peek = sys::Peek(m_fd);
    if (peek.Ok() && peek.value > 0) {
        m_bArmed = false;
        UpdateNotifiers();
        OnReceive(0);
    } else if (peek.Ok()) {
        ReportClose(0);
    } else if (!peek.WouldBlock()) {
        ReportClose(peek.error);
    }
}

void CAsyncSocket::FlushQueued()
{
    if (int nError = m_bConnected && !m_strQueued.empty() ? SendQueued() : 0) {
        GiveUpSending();
        ReportClose(nError);
        return;
    }
    UpdateNotifiers();
}

int CAsyncSocket::SendQueued()
{
    sys::SResult r = sys::Send(m_fd, m_strQueued.data(), m_strQueued.size());
    if (r.Ok())
        m_strQueued.erase(0, static_cast<std::size_t>(r.value));
    else if (!r.WouldBlock())
        return r.error;
    if (m_strQueued.empty() && m_bShutDownPending) {
        m_bShutDownPending = false;
        sys::ShutDownSend(m_fd);
    }
    return 0;
}

void CAsyncSocket::ReportClose(int nErrorCode)
{
    if (m_bCloseReported)
        return;
    m_bCloseReported = true;
    UpdateNotifiers();
    OnClose(nErrorCode);
}

void CAsyncSocket::ReportCloseLater(int nErrorCode)
{
    // Send may run inside a loop over every connection; the close is
    // reported from the event loop, not from inside that loop.
    if (m_bCloseReported)
        return;
    m_bCloseReported = true;
    UpdateNotifiers();
    m_pImpl->pWatch->RunLater([this, nErrorCode] {
        CHandlerScope running(*this);
        OnClose(nErrorCode);
    });
}

void CAsyncSocket::GiveUpSending()
{
    m_bSendFailed = true;
    m_bShutDownPending = false;
    m_strQueued.clear();
    UpdateNotifiers();
}
