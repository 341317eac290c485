#include "platform/net/AsyncSocket.h"

#include "platform/net/SocketError.h"
#include "platform/net/detail/EventLoop.h"
#include "platform/net/detail/SendCoalescer.h"
#include "platform/net/detail/SocketCalls.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// What one system read takes for a layer; a TLS record is at most this and
// its header and tag.
constexpr std::size_t kLayerReadBytes = 17 * 1024;
// Reads of it for one Receive: enough for a few whole records, so that the
// bytes of one connection cannot take up the loop.
constexpr int kLayerReadsPerCall = 4;

// Released sockets wait here for the loop of the thread they belong to;
// whatever still waits when the loop ends goes with it.
using ReleasedList = std::vector<std::unique_ptr<CAsyncSocket>>;

ReleasedList& ReleasedSockets() { return loop::ThisThreads<ReleasedList>(); }

// Taken out of the list first, so that a socket that goes may release another.
void DeleteReleasedSockets()
{
    ReleasedList released;
    released.swap(ReleasedSockets());
}

} // namespace

// The backend's watch of an open socket; deleting it cancels its
// notifications and the calls it was asked to run later.
struct CAsyncSocket::Impl {
    // Runs fn from the loop later, unless the watch goes first.
    void RunLater(std::function<void()> fn) const
    {
        loop::Post([pLive = std::weak_ptr<loop::CSocketWatch>(pWatch), fn = std::move(fn)] {
            if (pLive.lock())
                fn();
        });
    }

    std::shared_ptr<loop::CSocketWatch> pWatch;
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
    if (!m_pLayer)
        return SendWire(pBuf, static_cast<std::size_t>(nLen)) < 0 ? -1 : nLen;
    if (LayerStopped())
        return Fail(socket_error::kAborted), -1;
    SealLater();
    m_pLayer->Write(pBuf, static_cast<std::size_t>(nLen));
    const std::string sealed = m_pLayer->TakeOutgoing();
    return SendWire(sealed.data(), sealed.size()) < 0 ? -1 : nLen;
}

int CAsyncSocket::SendWire(const char* pBuf, std::size_t nLen)
{
    // Bytes queued by SendLater go first. Send may run inside a loop over
    // every connection, so a failure is reported from the event loop.
    if (int nError = m_strQueued.empty() ? 0 : SendQueued()) {
        GiveUpSending();
        ReportCloseLater(nError);
        return Fail(nError), -1;
    }
    std::size_t sent = 0;
    if (m_strQueued.empty() && nLen > 0) {
        sys::SResult r = sys::Send(m_fd, pBuf, nLen);
        if (!r.Ok() && !r.WouldBlock())
            return Fail(r.error), -1;
        sent = r.Ok() ? static_cast<std::size_t>(r.value) : 0;
    }
    return Enqueue(pBuf + sent, nLen - sent);
}

int CAsyncSocket::SendLater(const char* pBuf, int nLen)
{
    if (!m_bConnected || m_bSendFailed)
        return Fail(m_bSendFailed ? socket_error::kBrokenPipe : socket_error::kNotConnected), -1;
    if (m_pLayer && LayerStopped())
        return Fail(socket_error::kAborted), -1;
    // Through a layer the pass's bytes are sealed together, in as few
    // records as they fill.
    if (m_pLayer)
        m_strLayerLater.append(pBuf, static_cast<std::size_t>(nLen));
    if (Enqueue(pBuf, m_pLayer ? 0 : static_cast<std::size_t>(nLen)) < 0)
        return -1;
    send_coalescer::RequestFlush(this);
    return nLen;
}

int CAsyncSocket::Enqueue(const char* pBuf, std::size_t nLen)
{
    m_strQueued.append(pBuf, nLen);
    if (m_strQueued.size() + m_strLayerLater.size() > kMaxQueuedBytes) {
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
    if (m_pLayer)
        return ReceiveThroughLayer(pBuf, nLen);
    sys::SResult r = sys::Receive(m_fd, pBuf, static_cast<std::size_t>(nLen));
    if (!r.Ok())
        return Fail(r.error), -1;
    return static_cast<int>(r.value);
}

bool CAsyncSocket::ShutDown()
{
    if (!m_bConnected)
        return Fail(socket_error::kNotConnected);
    if (!m_bSendFailed)
        SealLater();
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
    ReleasedList& released = ReleasedSockets();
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
void CAsyncSocket::OnLayerSettled() {}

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
    if (m_pLayer && m_bConnected && !m_bSendFailed)
        SealLater();
    if (!m_strQueued.empty())
        sys::Send(m_fd, m_strQueued.data(), m_strQueued.size());
    m_pImpl.reset();
    sys::Close(m_fd);
    m_fd = kNoSocket;
    m_bListening = m_bConnected = m_bArmed = m_bCloseReported = m_bSendFailed = m_bShutDownPending = false;
    m_bPeerEnded = m_bPendingNotice = false;
    m_nPeerError = 0;
    m_strQueued.clear();
    m_strLayerLater.clear();
    m_pLayer.reset();
}

void CAsyncSocket::UpdateNotifiers()
{
    if (!IsOpen())
        return;
    bool bNotify = m_bArmed && !m_bCloseReported && m_nReadWaitsRunning == 0;
    m_pImpl->pWatch->Want(m_nReadWaiters > 0 || bNotify, m_nWriteWaiters > 0 || HasQueued());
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
    if (m_pLayer) {
        LayerReadable();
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
    if (m_bConnected && !m_bSendFailed)
        SealLater();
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
    m_pImpl->RunLater([this, nErrorCode] {
        CHandlerScope running(*this);
        OnClose(nErrorCode);
    });
}

void CAsyncSocket::GiveUpSending()
{
    m_bSendFailed = true;
    m_bShutDownPending = false;
    m_strQueued.clear();
    m_strLayerLater.clear();
    UpdateNotifiers();
}

void CAsyncSocket::StartLayer(std::unique_ptr<CStreamLayer> pLayer, std::string_view received)
{
    m_pLayer = std::move(pLayer);
    if (!received.empty())
        m_pLayer->Feed(received.data(), received.size());
    if (!m_bConnected || m_bSendFailed)
        return;
    // Settled already: it could not start, or what had come decided it.
    if (LayerStopped())
        SettleLater();
    const std::string bytes = m_pLayer->TakeOutgoing();
    SendWire(bytes.data(), bytes.size());
}

int CAsyncSocket::PushQueued()
{
    if (m_bSendFailed)
        return Fail(socket_error::kBrokenPipe), -1;
    SealLater();
    if (int nError = m_strQueued.empty() ? 0 : SendQueued()) {
        GiveUpSending();
        ReportCloseLater(nError);
        return Fail(nError), -1;
    }
    UpdateNotifiers();
    return 0;
}

bool CAsyncSocket::LayerStopped() const
{
    const CStreamLayer::EState state = m_pLayer->State();
    return state == CStreamLayer::EState::Plain || state == CStreamLayer::EState::Failed;
}

// SendLater's bytes of this pass go into the layer, and what it seals onto
// the queue behind everything queued before.
void CAsyncSocket::SealLater()
{
    if (!m_pLayer || m_strLayerLater.empty())
        return;
    if (!LayerStopped())
        m_pLayer->Write(m_strLayerLater.data(), m_strLayerLater.size());
    m_strLayerLater.clear();
    const std::string sealed = m_pLayer->TakeOutgoing();
    Enqueue(sealed.data(), sealed.size());
}

int CAsyncSocket::ReceiveThroughLayer(char* pBuf, int nLen)
{
    const auto wanted = static_cast<std::size_t>(nLen);
    if (PullIntoLayer(wanted))
        SettleLater();
    const std::size_t n = m_pLayer->Read(pBuf, wanted);
    if (m_pLayer->Pending() > 0)
        NoticePendingLater();
    if (n > 0)
        return static_cast<int>(n);
    if (LayerStopped())
        return Fail(socket_error::kAborted), -1;
    if (m_nPeerError != 0)
        return Fail(m_nPeerError), -1;
    if (m_bPeerEnded || m_pLayer->PeerClosed())
        return 0;
    return Fail(socket_error::kWouldBlock), -1;
}

// Feeds the layer what the system holds, until it has nWanted opened bytes
// or the reads run out; sends what the layer answers. True when the layer
// left Opening meanwhile. A layer that fails once open ends the connection.
bool CAsyncSocket::PullIntoLayer(std::size_t nWanted)
{
    const CStreamLayer::EState before = m_pLayer->State();
    std::string buffer(kLayerReadBytes, '\0');
    // A stopped layer takes nothing, but the system's bytes are still read,
    // so that they raise no notification again and again until the close.
    for (int k = 0; k < kLayerReadsPerCall && !m_bPeerEnded && m_nPeerError == 0; ++k) {
        if (m_pLayer->Pending() >= nWanted)
            break;
        const sys::SResult r = sys::Receive(m_fd, buffer.data(), buffer.size());
        if (!r.Ok()) {
            m_nPeerError = r.WouldBlock() ? 0 : r.error;
            break;
        }
        m_bPeerEnded = r.value == 0;
        m_pLayer->Feed(buffer.data(), static_cast<std::size_t>(r.value));
        if (static_cast<std::size_t>(r.value) < buffer.size())
            break;
    }
    const std::string answer = m_pLayer->TakeOutgoing();
    if (!answer.empty() && !m_bSendFailed)
        SendWire(answer.data(), answer.size());
    const CStreamLayer::EState after = m_pLayer->State();
    if (before == CStreamLayer::EState::Open && after == CStreamLayer::EState::Failed)
        ReportCloseLater(socket_error::kAborted);
    return before == CStreamLayer::EState::Opening && after != before;
}

// A notification for a layer: the bytes are taken from the system at once,
// as only whole records open, and the owner hears of what opened.
void CAsyncSocket::LayerReadable()
{
    if (PullIntoLayer(1)) {
        OnLayerSettled();
        if (!m_pLayer)
            return;
    }
    if (m_pLayer->Pending() > 0) {
        m_bArmed = false;
        UpdateNotifiers();
        OnReceive(0);
    } else if (m_nPeerError != 0 || m_bPeerEnded || m_pLayer->PeerClosed()) {
        ReportClose(m_nPeerError);
    }
}

// Opened bytes that a Receive left behind raise no readiness of the
// system's; their notification comes from the loop once re-armed.
void CAsyncSocket::NoticePendingLater()
{
    if (std::exchange(m_bPendingNotice, true))
        return;
    m_pImpl->RunLater([this] {
        CHandlerScope running(*this);
        m_bPendingNotice = false;
        if (m_pLayer && m_pLayer->Pending() > 0 && m_bArmed && !m_bCloseReported && m_nReadWaitsRunning == 0) {
            m_bArmed = false;
            UpdateNotifiers();
            OnReceive(0);
        }
    });
}

void CAsyncSocket::SettleLater()
{
    m_pImpl->RunLater([this] {
        CHandlerScope running(*this);
        OnLayerSettled();
    });
}
