/*
 * Turns a peer's bytes into plain text and back through two memory BIOs: Feed fills one and runs
 * the handshake or the reads, TakeOutgoing drains the other. The state leaves Opening for Open,
 * Failed or, on a client only, Plain. What is written during Opening waits in strHeld and is
 * sealed on opening; what is read gathers in strOpened until Read takes it. OpenSSL's error queue
 * belongs to the thread, so it is cleared before session calls whose errors will be read.
 */
#include "platform/tls/TlsSession.h"

#include "platform/net/AsyncSocket.h"
#include "platform/tls/TlsIdentity.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// TLS 1.3 only, and no certificate check: the client knows the server by
// its key's fingerprint, taken after the handshake.
SSL_CTX* ClientContext()
{
    // Made at the first call and shared by the client sessions. A null result is kept as well, so
    // later clients then start Failed too.
    static SSL_CTX* const pContext = [] {
        SSL_CTX* p = SSL_CTX_new(TLS_client_method());
        if (!p)
            return p;
        SSL_CTX_set_min_proto_version(p, TLS1_3_VERSION);
        SSL_CTX_set_max_proto_version(p, TLS1_3_VERSION);
        SSL_CTX_set_verify(p, SSL_VERIFY_NONE, nullptr);
        return p;
    }();
    return pContext;
}

// OpenSSL's reasons since the last clear, oldest first.
std::string ErrorQueueText()
{
    std::string text;
    while (const unsigned long code = ERR_get_error()) {
        char line[256];
        ERR_error_string_n(code, line, sizeof line);
        text += (text.empty() ? "" : "; ") + std::string(line);
    }
    return text.empty() ? "the TLS handshake failed" : text;
}

std::optional<CFingerprint> FingerprintOf(X509* pCertificate)
{
    unsigned char* pDer = nullptr;
    // With pDer null, i2d allocates the buffer itself, hence the OPENSSL_free below. The key is
    // encoded without the rest of the certificate, so a new certificate for the same key keeps its
    // fingerprint.
    const int nLen = pCertificate ? i2d_X509_PUBKEY(X509_get_X509_PUBKEY(pCertificate), &pDer) : -1;
    if (nLen <= 0)
        return std::nullopt;
    CFingerprint fingerprint =
        CFingerprint::OfPublicKey(std::string_view(reinterpret_cast<const char*>(pDer), static_cast<std::size_t>(nLen)));
    OPENSSL_free(pDer);
    return fingerprint;
}

// A server's first bytes are a record of the handshake or an alert, of
// version 3.x; the plain protocol's greeting is text.
bool StartsLikeTls(std::string_view bytes)
{
    // Needs at least one byte, which Feed ensures. A lone first byte is judged by its type: 0x16
    // passes, while a text byte such as 'H' (0x48) does not.
    const auto type = static_cast<unsigned char>(bytes[0]);
    return (type == 0x16 || type == 0x15) && (bytes.size() < 2 || bytes[1] == 0x03);
}

} // namespace

struct CTlsSession::Impl {
    SSL* pSsl = nullptr;
    BIO* pIn = nullptr;   // the peer's bytes, owned by pSsl
    BIO* pOut = nullptr;  // bytes for the peer, owned by pSsl
    bool bClient = false;
    bool bHeardPeer = false;
    bool bPeerClosed = false;
    EState state = EState::Opening;
    std::string strHeld;  // written while Opening
    std::string strOpened;
    std::size_t nOpenedHead = 0;
    std::optional<CFingerprint> peer;
    std::string strFailure;

    // Without a source of entropy OpenSSL makes no context or session: the
    // session then starts Failed, with the reason.
    Impl(SSL_CTX* pContext, bool bIsClient) : pSsl(pContext ? SSL_new(pContext) : nullptr), bClient(bIsClient)
    {
        if (!pSsl) {
            Fail();
            return;
        }
        // An empty memory BIO asks for a retry instead of reporting an end, so running out of
        // bytes shows as SSL_ERROR_WANT_READ.
        pIn = BIO_new(BIO_s_mem());
        pOut = BIO_new(BIO_s_mem());
        SSL_set_bio(pSsl, pIn, pOut);
        if (bClient)
            SSL_set_connect_state(pSsl);
        else
            SSL_set_accept_state(pSsl);
    }
    ~Impl() { SSL_free(pSsl); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Drops the held text but leaves strOpened, so bytes opened before the failure can still be
    // read.
    void Fail()
    {
        strFailure = ErrorQueueText();
        state = EState::Failed;
        strHeld.clear();
    }

    // Runs the handshake as far as the bytes so far take it.
    void Handshake()
    {
        const int r = SSL_do_handshake(pSsl);
        if (r == 1) {
            Opened();
            return;
        }
        // Wanting more bytes is the normal pause between flights; the next Feed resumes from here.
        const int error = SSL_get_error(pSsl, r);
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
            Fail();
    }

    void Opened()
    {
        if (bClient) {
            peer = FingerprintOf(SSL_get0_peer_certificate(pSsl));
            if (!peer) {
                Fail();
                return;
            }
        }
        // The state is set before sealing, since Seal may call Fail; set afterwards, Open would
        // hide that failure.
        state = EState::Open;
        Seal(std::exchange(strHeld, {}));
    }

    void Seal(std::string_view bytes)
    {
        if (bytes.empty())
            return;
        std::size_t nWritten = 0;
        if (SSL_write_ex(pSsl, bytes.data(), bytes.size(), &nWritten) != 1)
            Fail();
    }

    // Takes every whole record's bytes that have come.
    void Open()
    {
        // As large as the plain text of one full TLS record. The loop goes on until OpenSSL wants
        // more bytes, for nothing else would wake it for records already fed.
        char buffer[16 * 1024];
        for (;;) {
            std::size_t nRead = 0;
            const int r = SSL_read_ex(pSsl, buffer, sizeof buffer, &nRead);
            if (r == 1) {
                strOpened.append(buffer, nRead);
                continue;
            }
            const int error = SSL_get_error(pSsl, r);
            // The peer's close_notify ends only its own direction: the state stays Open and Write
            // still works.
            if (error == SSL_ERROR_ZERO_RETURN)
                bPeerClosed = true;
            else if (error != SSL_ERROR_WANT_READ)
                Fail();
            return;
        }
    }
};

std::unique_ptr<CTlsSession> CTlsSession::Client()
{
    auto pImpl = std::make_unique<Impl>(ClientContext(), true);
    ERR_clear_error();
    // The first handshake step has no input yet; it puts the ClientHello in pOut and stops at
    // WANT_READ.
    if (pImpl->state == EState::Opening)
        pImpl->Handshake();
    return std::unique_ptr<CTlsSession>(new CTlsSession(std::move(pImpl)));
}

std::unique_ptr<CTlsSession> CTlsSession::Server(const CTlsIdentity& identity)
{
    // No handshake step here: a server has nothing to say until Feed brings the ClientHello.
    return std::unique_ptr<CTlsSession>(new CTlsSession(std::make_unique<Impl>(identity.Context(), false)));
}

CTlsSession* CTlsSession::Of(const CAsyncSocket& socket)
{
    // Null also when the socket's layer is of another type.
    return dynamic_cast<CTlsSession*>(socket.Layer());
}

CTlsSession::CTlsSession(std::unique_ptr<Impl> pImpl) : m_pImpl(std::move(pImpl)) {}

CTlsSession::~CTlsSession() = default;

CStreamLayer::EState CTlsSession::State() const { return m_pImpl->state; }

void CTlsSession::Feed(const char* pBuf, std::size_t nLen)
{
    Impl& s = *m_pImpl;
    if (nLen == 0 || s.state == EState::Failed || s.state == EState::Plain)
        return;
    // Only a client's first bytes are tested, as exchange sets bHeardPeer at once. Bytes that turn
    // the session Plain are dropped, as is all that is fed later.
    if (s.bClient && !std::exchange(s.bHeardPeer, true) && !StartsLikeTls({pBuf, nLen})) {
        s.state = EState::Plain;
        s.strHeld.clear();
        return;
    }
    BIO_write(s.pIn, pBuf, static_cast<int>(nLen));
    ERR_clear_error();
    if (s.state == EState::Opening)
        s.Handshake();
    // Not an else: the bytes that finish the handshake may be followed by records in the same
    // Feed, which must be opened now.
    if (s.state == EState::Open)
        s.Open();
}

void CTlsSession::Write(const char* pBuf, std::size_t nLen)
{
    Impl& s = *m_pImpl;
    ERR_clear_error();
    if (s.state == EState::Opening)
        s.strHeld.append(pBuf, nLen);
    else if (s.state == EState::Open)
        s.Seal({pBuf, nLen});
}

std::string CTlsSession::TakeOutgoing()
{
    std::string bytes(static_cast<std::size_t>(BIO_ctrl_pending(m_pImpl->pOut)), '\0');
    if (!bytes.empty())
        BIO_read(m_pImpl->pOut, bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

std::size_t CTlsSession::Pending() const { return m_pImpl->strOpened.size() - m_pImpl->nOpenedHead; }

std::size_t CTlsSession::Read(char* pBuf, std::size_t nLen)
{
    Impl& s = *m_pImpl;
    const std::size_t n = std::min(nLen, Pending());
    std::memcpy(pBuf, s.strOpened.data() + s.nOpenedHead, n);
    s.nOpenedHead += n;
    // Reading moves the head instead of erasing, and the string is emptied once used up. With 10
    // bytes opened, a Read of 4 leaves Pending at 6; a Read of 8 then gives 6 and resets both.
    if (s.nOpenedHead == s.strOpened.size()) {
        s.strOpened.clear();
        s.nOpenedHead = 0;
    }
    return n;
}

bool CTlsSession::PeerClosed() const { return m_pImpl->bPeerClosed; }

const std::optional<CFingerprint>& CTlsSession::PeerFingerprint() const { return m_pImpl->peer; }

const std::string& CTlsSession::FailureText() const { return m_pImpl->strFailure; }
