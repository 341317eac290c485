#include "TlsClient.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// One context for every connection of the process.
SSL_CTX* ClientContext()
{
    static SSL_CTX* context = [] {
        // OpenSSL writes to the socket without MSG_NOSIGNAL: a server that
        // has gone must fail the write, not end the process.
        std::signal(SIGPIPE, SIG_IGN);
        SSL_CTX* c = SSL_CTX_new(TLS_client_method());
        if (!c)
            throw std::runtime_error("tls: no client context");
        SSL_CTX_set_min_proto_version(c, TLS1_3_VERSION);
        SSL_CTX_set_verify(c, SSL_VERIFY_NONE, nullptr);
        // The outbox may grow, and so move, between a write the socket
        // refused and its repetition.
        SSL_CTX_set_mode(c, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        // A server that closes without its close_notify has closed all the same.
        SSL_CTX_set_options(c, SSL_OP_IGNORE_UNEXPECTED_EOF);
        return c;
    }();
    return context;
}

[[noreturn]] void Fail(const char* what, int error)
{
    std::string text = std::string("tls: ") + what + " failed (" + std::to_string(error) + ")";
    if (unsigned long code = ERR_get_error()) {
        char reason[256];
        ERR_error_string_n(code, reason, sizeof reason);
        text += ": " + std::string(reason);
    } else if (error == SSL_ERROR_SYSCALL && errno != 0) {
        text += ": " + std::string(std::strerror(errno));
    }
    ERR_clear_error();
    throw std::runtime_error(text);
}

} // namespace

CTlsClient::CTlsClient(int fd) : m_pSsl(SSL_new(ClientContext()))
{
    if (!m_pSsl || SSL_set_fd(m_pSsl, fd) != 1)
        Fail("SSL_new", 0);
    SSL_set_connect_state(m_pSsl);
}

// The close_notify is sent, not waited for: the socket closes next.
CTlsClient::~CTlsClient()
{
    if (SSL_is_init_finished(m_pSsl))
        SSL_shutdown(m_pSsl);
    SSL_free(m_pSsl);
}

void CTlsClient::Handshake(Clock::time_point deadline)
{
    for (;;) {
        const int result = SSL_do_handshake(m_pSsl);
        if (result == 1)
            break;
        const int error = SSL_get_error(m_pSsl, result);
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
            Fail("the handshake", error);
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            throw std::runtime_error("tls: the handshake did not end in time");
        pollfd p{SSL_get_fd(m_pSsl), static_cast<short>(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0};
        if (poll(&p, 1, static_cast<int>(left.count()) + 1) < 0 && errno != EINTR)
            throw std::runtime_error("tls: poll failed");
    }
    if (SSL_version(m_pSsl) != TLS1_3_VERSION)
        throw std::runtime_error("tls: the server did not speak TLS 1.3");
}

long CTlsClient::Read(char* buffer, std::size_t size)
{
    std::size_t n = 0;
    if (SSL_read_ex(m_pSsl, buffer, size, &n) == 1)
        return static_cast<long>(n);
    const int error = SSL_get_error(m_pSsl, 0);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
        return 0;
    if (error == SSL_ERROR_ZERO_RETURN)
        return -1;
    Fail("SSL_read", error);
}

std::size_t CTlsClient::Write(const char* bytes, std::size_t size)
{
    std::size_t n = 0;
    if (SSL_write_ex(m_pSsl, bytes, size, &n) == 1)
        return n;
    const int error = SSL_get_error(m_pSsl, 0);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
        return 0;
    Fail("SSL_write", error);
}
