#pragma once
// The client end of TLS 1.3 on a connected, non-blocking socket, as the
// benchmark's clients speak it to an encrypting server: any certificate is
// taken, as the figures are about what encryption costs, not about trust.
#include <chrono>
#include <cstddef>

struct ssl_st;

class CTlsClient {
public:
    using Clock = std::chrono::steady_clock;

    // Does not own fd, which must stay open as long as the session.
    explicit CTlsClient(int fd);
    ~CTlsClient();
    CTlsClient(const CTlsClient&) = delete;
    CTlsClient& operator=(const CTlsClient&) = delete;

    // Runs the handshake to its end, waiting on the socket; throws when it
    // fails, does not end in TLS 1.3 or is not done by the deadline.
    void Handshake(Clock::time_point deadline);

    // Decrypted bytes into buffer: their count, 0 when none are there yet;
    // -1 once the server has closed. Throws when the connection failed.
    // Bytes can wait decrypted inside the session, which the socket's
    // readiness does not show: read until 0 before waiting on the socket.
    long Read(char* buffer, std::size_t size);
    // How much of bytes the session took (encrypted and handed to the
    // socket), 0 when the socket takes nothing now; throws on failure. A
    // call that took nothing must be repeated with at least the same bytes.
    std::size_t Write(const char* bytes, std::size_t size);

private:
    ssl_st* m_pSsl = nullptr;
};
