/*
 * Drives one loopback socket for a test, through a stream layer if there is one. Outgoing bytes
 * pass through the layer's Write and TakeOutgoing to SendRaw; incoming ones are gathered by Pump,
 * which appends them to m_received or feeds the layer and lets TakeFromLayer fetch what it opened.
 * Nothing is read in the background: m_received grows and m_bPeerClosed is set only inside Pump,
 * which the three waiting methods call.
 */
#include "RawClient.h"

#include "EventWait.h"
#include "RawSocketCalls.h"
#include "platform/net/SocketError.h"
#include "platform/net/detail/SocketCalls.h"

#include <chrono>
#include <stdexcept>

// Through the socket layer's own checked calls, so that the client runs on
// each system the layer does.
namespace {

constexpr std::uint32_t kLoopback = 0x7F000001;
constexpr int kConnectTimeoutMs = 5000;

int ConnectedSocket(int nPort)
{
    sys::SResult fd = sys::OpenTcp();
    if (!fd.Ok())
        return -1;
    const int s = static_cast<int>(fd.value);
    sys::SResult r = sys::ConnectStart(s, kLoopback, nPort);
    if (!r.Ok() && r.error == socket_error::kInProgress) {
        // Writable means only that the attempt has ended; the pending error tells how. It comes as
        // the value of a successful call, so a nonzero one, such as a refusal, is moved into error
        // for the check below. A wait that times out becomes a failed result.
        r = raw::WaitReady(s, true, kConnectTimeoutMs) > 0 ? sys::PendingError(s) : sys::SResult{0, -1};
        if (r.Ok() && r.value != 0)
            r.error = static_cast<int>(r.value);
    }
    if (!r.Ok()) {
        sys::Close(s);
        return -1;
    }
    return s;
}

} // namespace

CRawClient::CRawClient(int nPort, std::unique_ptr<CStreamLayer> pLayer)
    : m_fd(ConnectedSocket(nPort)), m_pLayer(std::move(pLayer))
{
    if (m_fd < 0)
        throw std::runtime_error("cannot connect to port " + std::to_string(nPort));
    // A TLS client speaks first, so its opening handshake bytes go out here; later ones follow
    // from Pump.
    if (m_pLayer)
        SendRaw(m_pLayer->TakeOutgoing());
}

CRawClient::~CRawClient() { Close(); }

void CRawClient::Send(std::string_view bytes)
{
    if (!m_pLayer) {
        SendRaw(bytes);
        return;
    }
    m_pLayer->Write(bytes.data(), bytes.size());
    SendRaw(m_pLayer->TakeOutgoing());
}

void CRawClient::SendRaw(std::string_view bytes)
{
    // A send may take only part: of 5000 bytes with 3000 accepted, the last 2000 go round again.
    while (!bytes.empty()) {
        sys::SResult r = m_fd < 0 ? sys::SResult{0, -1} : sys::Send(m_fd, bytes.data(), bytes.size());
        if (r.Ok())
            bytes.remove_prefix(static_cast<std::size_t>(r.value));
        else if (!r.WouldBlock() || raw::WaitReady(m_fd, true, kConnectTimeoutMs) < 0)
            throw std::runtime_error("send failed");
    }
}

void CRawClient::Close()
{
    if (m_fd >= 0)
        sys::Close(m_fd);
    m_fd = -1;
}

void CRawClient::Reset()
{
    // The option has to be set while the descriptor is still open.
    if (m_fd >= 0)
        raw::ResetOnClose(m_fd);
    Close();
}

bool CRawClient::WaitForBytes(std::size_t nCount, int timeoutMs)
{
    // Pump must not block here: a server on this thread can answer only when the event loop gets
    // its turn.
    return WaitUntil([&] { Pump(0); return m_received.size() >= nCount; }, timeoutMs);
}

bool CRawClient::WaitForClose(int timeoutMs)
{
    return WaitUntil([&] { Pump(0); return m_bPeerClosed; }, timeoutMs);
}

bool CRawClient::ReadFor(std::size_t nCount, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_received.size() < nCount && !m_bPeerClosed) {
        // Worked out anew each round, so that bytes arriving in pieces do not restart the full
        // timeout.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        Pump(static_cast<int>(left.count()));
    }
    return m_received.size() >= nCount;
}

int CRawClient::LocalPort() const
{
    sys::SResult r = m_fd < 0 ? sys::SResult{0, -1} : sys::LocalPort(m_fd);
    return r.Ok() ? static_cast<int>(r.value) : -1;
}

std::string CRawClient::Take(std::size_t nCount)
{
    std::string head = m_received.substr(0, nCount);
    m_received.erase(0, head.size());
    return head;
}

void CRawClient::Pump(int timeoutMs)
{
    if (m_fd < 0 || m_bPeerClosed)
        return;
    if (raw::WaitReady(m_fd, false, timeoutMs) <= 0)
        return;
    char buffer[4096];
    sys::SResult r;
    // Reads until the socket is empty, closed or failing; the last result decides below whether
    // the peer is gone.
    while ((r = sys::Receive(m_fd, buffer, sizeof buffer)).Ok() && r.value > 0) {
        if (m_pLayer) {
            m_wire.append(buffer, static_cast<std::size_t>(r.value));
            m_pLayer->Feed(buffer, static_cast<std::size_t>(r.value));
        } else {
            m_received.append(buffer, static_cast<std::size_t>(r.value));
        }
    }
    TakeFromLayer();
    // An orderly close reads 0; a reset is a close too.
    if (r.Ok() || !r.WouldBlock())
        m_bPeerClosed = true;
}

void CRawClient::TakeFromLayer()
{
    if (!m_pLayer)
        return;
    std::string opened(m_pLayer->Pending(), '\0');
    opened.resize(m_pLayer->Read(opened.data(), opened.size()));
    m_received += opened;
    // The handshake's answers; a send to a peer that has gone fails unseen.
    const std::string answer = m_pLayer->TakeOutgoing();
    if (!answer.empty() && m_fd >= 0)
        sys::Send(m_fd, answer.data(), answer.size());
}
