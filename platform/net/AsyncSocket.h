#pragma once
// An IPv4 stream socket whose calls never wait. Its notifications arrive as
// virtual calls on the thread that runs the program's event loop.
//
// Notification rules the callers rely on:
//  - OnAccept / OnReceive are delivered only while a connection, bytes or an
//    error are pending, and once delivered they stay quiet until the next
//    Accept / Receive call re-arms them. A handler that only posts a message
//    and returns causes no second notification until someone reads.
//  - OnClose is delivered once per connection, after the bytes that came
//    before the peer's close have been offered to OnReceive.
//  - Send never tears a message: what the system cannot take at once is
//    queued in order and sent when the socket is writable. A queue past
//    kMaxQueuedBytes means the peer has stopped reading; the connection is
//    then reported closed (OnClose) so that its owner lets it go.
//  - Every connection has Nagle's algorithm switched off (TCP_NODELAY).
//  - A connection may run through a stream layer (StartLayer): the rules
//    above then hold for the layer's inner bytes, and the queue and the
//    coalescing of SendLater for what the layer sends.
#include "platform/net/StreamLayer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CAsyncSocket {
public:
    /// Bytes a connection may hold unsent before it counts as closed.
    static constexpr std::size_t kMaxQueuedBytes = 256 * 1024;

    CAsyncSocket();
    virtual ~CAsyncSocket();
    CAsyncSocket(const CAsyncSocket&) = delete;
    CAsyncSocket& operator=(const CAsyncSocket&) = delete;

    /// Creates the socket bound to every local address on nPort (0 = any).
    bool Create(int nPort = 0);
    bool Listen(int nBacklog = 5);
    /// Takes a pending connection into rConnected, which must not be open.
    /// Re-arms OnAccept.
    bool Accept(CAsyncSocket& rConnected);
    /// Hands nLen bytes over, queueing what cannot go at once. Returns nLen,
    /// or -1 when the socket is not connected, failed or its queue overflowed.
    virtual int Send(const char* pBuf, int nLen);
    /// Like Send, but the bytes wait for the end of the event loop's current
    /// pass, so that everything handed over in one pass leaves in one send.
    /// A later Send sends them first.
    virtual int SendLater(const char* pBuf, int nLen);
    /// Sends what is queued, as far as the system takes it now.
    void FlushQueued();
    /// Takes up to nLen waiting bytes. Returns the count, 0 when the peer has
    /// closed, or -1 with GetLastError() socket_error::kWouldBlock when
    /// nothing is waiting.
    /// Re-arms OnReceive.
    virtual int Receive(char* pBuf, int nLen);
    /// Ends the sending direction once every queued byte has gone out.
    bool ShutDown();
    /// Ends the connection; queued bytes get one last chance to leave.
    virtual void Close();
    /// Runs the connected socket's bytes through pLayer from now on, both
    /// ways: Send, SendLater and Receive carry the layer's inner stream, and
    /// OnReceive comes while opened bytes wait. What the layer has to send at
    /// once (a TLS client's hello) leaves now; received are bytes already
    /// taken from the connection that are the layer's. When the layer leaves
    /// Opening, OnLayerSettled comes, before any OnReceive for bytes behind
    /// it; after a Receive that settled it, from the event loop. A layer that
    /// fails once open ends the connection: OnClose with socket_error::kAborted.
    void StartLayer(std::unique_ptr<CStreamLayer> pLayer, std::string_view received = {});
    /// The layer under the connection, or null.
    CStreamLayer* Layer() const { return m_pLayer.get(); }
    /// Closes the connection and lets a socket made with new go: from the
    /// event loop, once none of its notifications or handlers is running,
    /// for the caller may be one of them, or may sit in a loop that still
    /// holds the socket. Nothing may use it afterwards.
    void Release();

    bool IsOpen() const { return m_fd != kNoSocket; }
    /// The local port the socket is bound to, or -1.
    int GetLocalPort() const;
    /// The IPv4 address, in host byte order, of a connection's peer; 0 when
    /// it has none.
    std::uint32_t GetPeerAddress() const;
    /// Code of the latest failed socket call (see SocketError.h).
    static int GetLastError();

protected:
    /// A connection is pending on a listening socket.
    virtual void OnAccept(int nErrorCode);
    /// Bytes are waiting to be received.
    virtual void OnReceive(int nErrorCode);
    /// The peer closed or reset the connection, or it stopped reading.
    virtual void OnClose(int nErrorCode);
    /// The layer left Opening (CStreamLayer::State says how). Once it is
    /// Plain or Failed the connection carries nothing more: Receive and Send
    /// fail with socket_error::kAborted, and the owner closes it.
    virtual void OnLayerSettled();

    /// Counts a handler of the socket's own that is no notification (a
    /// timer's, say) as running, so that a release waits for its end too.
    class CHandlerScope {
    public:
        explicit CHandlerScope(CAsyncSocket& socket);
        ~CHandlerScope();
        CHandlerScope(const CHandlerScope&) = delete;
        CHandlerScope& operator=(const CHandlerScope&) = delete;

    private:
        CAsyncSocket& m_socket;
    };
    bool IsReleased() const { return m_bReleased; }

    int Handle() const { return m_fd; }
    bool IsConnected() const { return m_bConnected; }
    /// Marks a connect as completed and starts the data notifications.
    void SetConnected() { m_bConnected = true; StartNotifications(); }
    /// (Re-)arms the accept or data notification.
    void StartNotifications();
    /// Bytes handed over and not yet taken by the system.
    bool HasQueued() const { return !m_strQueued.empty() || !m_strLayerLater.empty(); }
    /// Sends what the system takes of the queue now. -1 when sending failed:
    /// the connection is given up and its close reported from the loop.
    int PushQueued();
    /// Records a failed call for GetLastError; returns false for brevity.
    static bool Fail(int nError);

    /// Waiting sockets take readiness for themselves while a call waits.
    enum class EReadiness { Read, Write };
    virtual void OnReady(EReadiness r);
    /// Turns each notifier on exactly when someone wants to hear from it.
    void UpdateNotifiers();
    /// Calls that wait for each readiness and have not been woken yet.
    int m_nReadWaiters = 0;
    int m_nWriteWaiters = 0;
    /// Waits for reading that have not returned yet: the bytes are theirs,
    /// so no data notification goes out meanwhile.
    int m_nReadWaitsRunning = 0;

private:
    void Attach(int fd);
    void Detach();
    void Readable();
    /// Sends what the system takes of the queue; 0, or the error code.
    int SendQueued();
    void ReportClose(int nErrorCode);
    void ReportCloseLater(int nErrorCode);
    void GiveUpSending();
    void GoWhenIdle();
    int Enqueue(const char* pBuf, std::size_t nLen);
    int SendWire(const char* pBuf, std::size_t nLen);
    // The layer's side of Receive, Readable and the sends.
    int ReceiveThroughLayer(char* pBuf, int nLen);
    void LayerReadable();
    bool PullIntoLayer(std::size_t nWanted);
    bool LayerStopped() const;
    void SealLater();
    void NoticePendingLater();
    void SettleLater();

    // A socket in an int: Windows keeps handles to 32 significant bits, so
    // an int holds a SOCKET whole; -1 is neither a descriptor nor a handle.
    static constexpr int kNoSocket = -1;
    int m_fd = kNoSocket;
    bool m_bListening = false;
    bool m_bConnected = false;
    bool m_bArmed = false;
    bool m_bCloseReported = false;
    bool m_bSendFailed = false;
    bool m_bShutDownPending = false;
    std::string m_strQueued;
    std::unique_ptr<CStreamLayer> m_pLayer;
    // SendLater's bytes for the layer, sealed together at the end of the pass.
    std::string m_strLayerLater;
    int m_nHandlersRunning = 0;
    bool m_bReleased = false;
    // The system said end of stream while a layer runs: its bytes come first.
    bool m_bPeerEnded = false;
    int m_nPeerError = 0;
    bool m_bPendingNotice = false;
    // The backend's notifiers of an open socket; null while closed.
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
