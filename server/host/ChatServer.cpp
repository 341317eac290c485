/*
 * Runs the listener, the connection slots and the LAN responder of the chat server. Sockets post
 * messages to one queue, Dispatch hands them to the handlers here, and these pass them on to the
 * session handler, which reads, sends and releases through the ISlotTable methods. Messages about
 * a connection carry its slot in wParam and its serial in lParam, so one that outlives its
 * connection is recognised and dropped. The identity and the encryption rules have to be set
 * before clients arrive, and StartAnswering needs a listener.
 */
#include "server/host/ChatServer.h"

#include "platform/net/HostAddress.h"
#include "platform/net/PostedMessages.h"
#include "platform/net/SocketError.h"
#include "platform/tls/TlsIdentity.h"
#include "protocol/Cp932.h"
#include "server/host/DiscoveryResponder.h"
#include "server/host/ListenSocket.h"
#include "server/host/SessionSocket.h"
#include "server/host/SocketMessages.h"

#include <exception>

namespace {

// Room for every slot's client connecting at one moment, and the eleventh:
// the system drops connects beyond the queue, and they retry only a second
// later.
constexpr int kListenBacklog = 16;

} // namespace

// The folder is copied into m_folder before it is moved into m_store. That order comes from the
// member declarations in the header, not from this list, so m_folder has to stay declared first.
CChatServer::CChatServer(std::filesystem::path folder, LogLine log,
                         std::chrono::milliseconds acceptPause,
                         std::chrono::milliseconds followUpPause, SHashCost cost,
                         const SLoginLimits& limits)
    : m_folder(folder), m_store(std::move(folder), cost), m_log(std::move(log)),
      m_sessionHandler(*this, m_store, m_loop, m_log, acceptPause, followUpPause, limits),
      m_pQueue(std::make_unique<CMessageQueue>(
          [this](UINT nMsg, WPARAM wParam, LPARAM lParam) { Dispatch(nMsg, wParam, lParam); }))
{
}

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// deleting them needs the full definitions.
CChatServer::~CChatServer() = default;

void CChatServer::PrepareAccounts()
{
    m_store.ProvisionAccounts();
    m_store.ResetAcceptFlags();
    m_store.ExportSnapshots();
    m_store.ClearRoster();
}

// Has to run before the first accept: a session socket gets the identity pointer when it is
// created. While there is none, Describe reports the server as unencrypted.
std::string CChatServer::PrepareIdentity()
{
    CTlsIdentity::SLoaded loaded = CTlsIdentity::LoadOrCreate(m_folder);
    m_pIdentity = std::move(loaded.pIdentity);
    return loaded.strError;
}

// Both values are handed to a session socket as it is created, so set them before the first client
// connects.
void CChatServer::SetEncryptionRules(bool bRequired, std::chrono::milliseconds handshakeLimit)
{
    m_bEncryptionRequired = bRequired;
    m_handshakeLimit = handshakeLimit;
}

int CChatServer::StartListening(int nPort)
{
    if (m_pListenSocket)
        return socket_error::kIsConnected;
    // The listener stays local until Create and Listen have both succeeded. On failure the error
    // code is read before pListener is destroyed, and m_pListenSocket stays null, so the call can
    // be repeated.
    auto pListener = std::make_unique<CListenSocket>(m_pQueue.get());
    if (!pListener->Create(nPort) || !pListener->Listen(kListenBacklog))
        return CAsyncSocket::GetLastError();
    m_pListenSocket = std::move(pListener);
    Log("接続を待っています。");
    if (m_pIdentity)
        m_log(SJ("暗号化の鍵の指紋：") + m_pIdentity->Fingerprint().Digits());
    return 0;
}

int CChatServer::StartAnswering(int nPort)
{
    // Describe reports the listener's port, so there has to be one first; a second responder is
    // refused with the same code.
    if (!m_pListenSocket || m_pResponder)
        return socket_error::kInvalid;
    auto pResponder = std::make_unique<CDiscoveryResponder>([this] { return Describe(); });
    if (const int nError = pResponder->Start(nPort)) {
        m_log(SJ("LANからの問い合わせに答えられません：") + GetSocketErrorText(nError));
        return nError;
    }
    m_pResponder = std::move(pResponder);
    Log("LANからの問い合わせに答えます。");
    return 0;
}

discovery::SServerInfo CChatServer::Describe() const
{
    int nTaken = 0;
    for (int k = 0; k < kSlotCount; ++k)
        nTaken += IsOccupied(k);
    return {.nPort = Port(),
            .strName = discovery::DisplayNameOfHost(GetHostName()),
            .nTaken = nTaken,
            .nSlots = kSlotCount,
            .bRegistration = m_store.HasFreeSlot(),
            .bEncrypted = m_pIdentity != nullptr};
}

int CChatServer::Port() const
{
    return m_pListenSocket ? m_pListenSocket->GetLocalPort() : -1;
}

void CChatServer::Shutdown()
{
    // Closed directly and not through ReleaseSlot, which would log a line for each client.
    // Afterwards the slots are empty, so a second call finds nothing left to close.
    for (auto& pSocket : m_pSessionSocket) {
        if (pSocket)
            pSocket->Close();
        pSocket.reset();
    }
    // Goes before the listener, because its callback runs Describe, which would report port -1
    // once the listener is gone.
    m_pResponder.reset();
    if (m_pListenSocket)
        m_pListenSocket->Close();
    m_pListenSocket.reset();
}

void CChatServer::PostMessage(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    m_pQueue->Post(nMsg, wParam, lParam);
}

void CChatServer::Dispatch(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_SOCKET_ACCEPT:
        OnSocketAccept(wParam, lParam);
        break;
    case WM_SOCKET_CLOSE:
        OnSocketClose(wParam, lParam);
        break;
    case WM_SOCKET_RECEIVE:
        OnSocketReceive(wParam, lParam);
        break;
    case WM_SOCKET_PLAIN:
        OnSocketPlain(wParam, lParam);
        break;
    default:
        break;
    }
}

void CChatServer::OnSocketAccept(WPARAM, LPARAM)
{
    if (!m_pListenSocket)
        return;
    const int nSlot = FreeSlot();
    if (nSlot < 0) {
        TurnAway();
        return;
    }
    auto& pSocket = m_pSessionSocket[static_cast<std::size_t>(nSlot)];
    // Serials count up from 1, which leaves 0 for a free slot and keeps messages of an earlier
    // connection from matching a later one in the same slot.
    pSocket = std::make_unique<CSessionSocket>(
        m_pQueue.get(), nSlot, ++m_nLastSerial,
        CSessionSocket::SEncryption{m_pIdentity.get(), m_bEncryptionRequired, m_handshakeLimit});
    // The notification said a connection is pending, so this must not wait;
    // it can still fail when the peer vanished meanwhile.
    if (!m_pListenSocket->CAsyncSocket::Accept(*pSocket)) {
        Log("接続要求を受け取りました。");
        // The socket was put into the slot before Accept, so a failure has to free it again. The
        // log then shows the same two lines as for a client turned away.
        ReleaseSlot(nSlot);
        return;
    }
    // PeerAddress answers from this copy, so it has to be filled in before the session handler
    // sees the slot.
    pSocket->m_nPeerAddress = pSocket->GetPeerAddress();
    m_sessionHandler.OnSocketAccept(nSlot);
}

void CChatServer::OnSocketClose(WPARAM wParam, LPARAM lParam)
{
    if (IsCurrent(wParam, lParam))
        m_sessionHandler.OnSocketClose(static_cast<int>(wParam));
}

// IsCurrent is asked again after each call of the session handler, since that may release the
// slot, and HasReceived would then be called on a null pointer.
void CChatServer::OnSocketReceive(WPARAM wParam, LPARAM lParam)
{
    if (!IsCurrent(wParam, lParam))
        return;
    const int nSlot = static_cast<int>(wParam);
    try {
        // Whole frames already taken from the system are handled now, a few
        // at a time; the rest get a notification of their own, behind the
        // other slots'.
        for (int n = 1; m_sessionHandler.OnSocketReceive(nSlot) && IsCurrent(wParam, lParam); ++n) {
            // Tested before the frame count, so that reaching the limit posts another message only
            // when something is left to handle.
            if (!m_pSessionSocket[static_cast<std::size_t>(nSlot)]->HasReceived())
                break;
            if (n == kFramesPerNotification) {
                PostMessage(WM_SOCKET_RECEIVE, wParam, lParam);
                break;
            }
        }
    } catch (const std::exception&) {
        // One client's failed exchange ends that client, not the server.
        if (IsCurrent(wParam, lParam))
            ReleaseSlot(nSlot);
    }
}

void CChatServer::OnSocketPlain(WPARAM wParam, LPARAM lParam)
{
    if (!IsCurrent(wParam, lParam))
        return;
    // ReleaseSlot logs a line of its own, so the reason stands before the disconnection in the
    // log.
    Log("暗号化されていない接続なので閉じます。");
    ReleaseSlot(static_cast<int>(wParam));
}

// The range test comes first, so a number outside 0 to 9 counts as free; the methods below rely on
// it before they index the array.
bool CChatServer::IsOccupied(int nSlot) const
{
    return nSlot >= 0 && nSlot < kSlotCount && m_pSessionSocket[static_cast<std::size_t>(nSlot)];
}

int CChatServer::Receive(int nSlot, char* pBuffer, int nMaxBytes)
{
    // A free slot reads like a connection closed by its peer, not like one with nothing waiting,
    // which would be -1.
    if (!IsOccupied(nSlot))
        return 0;
    return m_pSessionSocket[static_cast<std::size_t>(nSlot)]->Receive(pBuffer, nMaxBytes);
}

void CChatServer::Send(int nSlot, std::string_view bytes)
{
    if (IsOccupied(nSlot))
        m_pSessionSocket[static_cast<std::size_t>(nSlot)]->Send(bytes.data(),
                                                                static_cast<int>(bytes.size()));
}

void CChatServer::SendLater(int nSlot, std::string_view bytes)
{
    if (IsOccupied(nSlot))
        m_pSessionSocket[static_cast<std::size_t>(nSlot)]->SendLater(bytes.data(),
                                                                     static_cast<int>(bytes.size()));
}

std::uint32_t CChatServer::PeerAddress(int nSlot) const
{
    return IsOccupied(nSlot) ? m_pSessionSocket[static_cast<std::size_t>(nSlot)]->m_nPeerAddress : 0;
}

std::string CChatServer::LoginId(int nSlot) const
{
    return IsOccupied(nSlot) ? m_pSessionSocket[static_cast<std::size_t>(nSlot)]->m_strLoginId
                             : std::string();
}

void CChatServer::SetLoginId(int nSlot, std::string_view id)
{
    if (IsOccupied(nSlot))
        m_pSessionSocket[static_cast<std::size_t>(nSlot)]->m_strLoginId = id;
}

void CChatServer::ReleaseSlot(int nSlot)
{
    if (!IsOccupied(nSlot))
        return;
    // The slot is emptied before the socket's Release runs, and the table no longer owns the
    // socket. From then on Serial gives 0, so messages still queued for this connection fail
    // IsCurrent.
    m_pSessionSocket[static_cast<std::size_t>(nSlot)].release()->Release();
    Log("切断されました。");
}

LPARAM CChatServer::Serial(int nSlot) const
{
    return IsOccupied(nSlot) ? m_pSessionSocket[static_cast<std::size_t>(nSlot)]->m_nSerial : 0;
}

void CChatServer::PostAgain(int nSlot, bool bClosed)
{
    // Both messages carry the serial of now and lapse if the slot is released before they are
    // handled. Receive is posted first, so waiting data is read before the close.
    const LPARAM nSerial = Serial(nSlot);
    PostMessage(WM_SOCKET_RECEIVE, static_cast<WPARAM>(nSlot), nSerial);
    if (bClosed)
        PostMessage(WM_SOCKET_CLOSE, static_cast<WPARAM>(nSlot), nSerial);
}

// Picks the lowest free number: with slots 0 and 2 taken, the next client gets 1.
int CChatServer::FreeSlot() const
{
    for (int k = 0; k < kSlotCount; ++k) {
        if (!IsOccupied(k))
            return k;
    }
    return -1;
}

// Every slot is taken: the newcomer is let in and shown out at once, so the
// listener keeps taking connections and the 10 clients notice nothing.
void CChatServer::TurnAway()
{
    Log("接続要求を受け取りました。");
    CAsyncSocket extra;
    if (m_pListenSocket->CAsyncSocket::Accept(extra))
        extra.Close();
    Log("切断されました。");
}

// The range is tested before wParam is narrowed to int, and the test for 0 keeps a free slot from
// matching. If serial 7 has left slot 2 and serial 8 has taken it, a message with 2 and 7 is
// dropped.
bool CChatServer::IsCurrent(WPARAM wParam, LPARAM lParam) const
{
    return wParam < kSlotCount && lParam != 0 && Serial(static_cast<int>(wParam)) == lParam;
}

void CChatServer::Log(const char* pszUtf8)
{
    m_log(SJ(pszUtf8));
}
