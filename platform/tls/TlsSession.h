#pragma once
// A TLS 1.3 session as a connection's stream layer: OpenSSL over memory
// buffers, fed and drained by the socket, so that nothing waits and the
// socket's queue and send coalescing carry the records.
//
// A client starts TLS on its connected socket and hears the outcome:
//
//   class CChatSocket : public CSocket {
//       void OnLayerSettled() override
//       {
//           const CTlsSession& tls = *CTlsSession::Of(*this);
//           switch (tls.State()) {
//           case CStreamLayer::EState::Open:    // tls.PeerFingerprint() is the server's key
//           case CStreamLayer::EState::Plain:   // the server answered without TLS (its
//                                               // plain greeting, say): close, connect again
//           case CStreamLayer::EState::Failed:  // tls.FailureText() says why
//           ...
//   };
//   socket.Connect(host, nPort);
//   socket.StartLayer(CTlsSession::Client());   // the ClientHello leaves at once
//
// Once Open, Send, SendLater and Receive carry the protocol's bytes as
// before, and OnReceive comes for them. The client checks no certificate:
// the server is known by its key's fingerprint alone.
#include "platform/net/StreamLayer.h"
#include "platform/tls/Fingerprint.h"

#include <memory>
#include <optional>
#include <string>

class CAsyncSocket;
class CTlsIdentity;

class CTlsSession : public CStreamLayer {
public:
    /// A client's session; its hello is ready to go.
    static std::unique_ptr<CTlsSession> Client();
    /// A server's session showing identity, which must outlive it.
    static std::unique_ptr<CTlsSession> Server(const CTlsIdentity& identity);
    /// The session under socket, or null when it runs none.
    static CTlsSession* Of(const CAsyncSocket& socket);

    ~CTlsSession() override;

    EState State() const override;
    void Feed(const char* pBuf, std::size_t nLen) override;
    void Write(const char* pBuf, std::size_t nLen) override;
    std::string TakeOutgoing() override;
    std::size_t Pending() const override;
    std::size_t Read(char* pBuf, std::size_t nLen) override;
    bool PeerClosed() const override;

    /// A client's: the server's key, once Open.
    const std::optional<CFingerprint>& PeerFingerprint() const;
    /// Why the session failed, in OpenSSL's English words; empty otherwise.
    const std::string& FailureText() const;

private:
    struct Impl;
    explicit CTlsSession(std::unique_ptr<Impl> pImpl);

    std::unique_ptr<Impl> m_pImpl;
};
