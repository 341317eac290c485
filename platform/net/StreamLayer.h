#pragma once
// What a connection's bytes may pass through between the program and the
// system, a TLS session say. CAsyncSocket::StartLayer puts one under a
// connection: the socket then feeds it every byte received, sends what it
// gives out, and hands the program only the bytes it opens. The layer does
// no input or output of its own, so it never waits.
#include <cstddef>
#include <string>

class CStreamLayer {
public:
    enum class EState {
        Opening,  // its handshake is under way; bytes written wait for its end
        Open,     // the inner stream runs
        Plain,    // the peer's first bytes were none of the layer's: it speaks without one
        Failed,   // the handshake failed, or the peer's bytes made no sense
    };

    virtual ~CStreamLayer() = default;

    virtual EState State() const = 0;
    /// Bytes as they came from the peer.
    virtual void Feed(const char* pBuf, std::size_t nLen) = 0;
    /// The program's bytes for the peer; held while Opening.
    virtual void Write(const char* pBuf, std::size_t nLen) = 0;
    /// Takes what is to go to the peer now.
    virtual std::string TakeOutgoing() = 0;
    /// Opened bytes waiting for Read.
    virtual std::size_t Pending() const = 0;
    /// Takes up to nLen opened bytes; the count taken.
    virtual std::size_t Read(char* pBuf, std::size_t nLen) = 0;
    /// The peer ended the inner stream in order.
    virtual bool PeerClosed() const = 0;
};
