#pragma once
// An IPv4 datagram socket whose calls never wait. OnReceive comes from the
// event loop while datagrams wait; the handler takes them with ReceiveFrom
// until it reports socket_error::kWouldBlock, and is called again on the
// next pass for whatever it left.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

class CDatagramSocket {
public:
    CDatagramSocket();
    virtual ~CDatagramSocket();
    CDatagramSocket(const CDatagramSocket&) = delete;
    CDatagramSocket& operator=(const CDatagramSocket&) = delete;

    /// Which sockets may bind the port besides this one.
    enum class EPort { Own, Shared };
    /// Binds to every local address on nPort (0 = any). A shared port is
    /// one several programs bind at once, each of them getting every
    /// broadcast sent there.
    bool Create(int nPort = 0, EPort port = EPort::Own);
    /// Lets SendTo reach broadcast addresses.
    bool AllowBroadcast();
    /// One datagram to an address in host byte order. Returns nLen or -1.
    int SendTo(const char* pBuf, int nLen, std::uint32_t address, int nPort);
    /// Takes one datagram: its length, which is above nLen when it did not
    /// fit (its tail is lost), or -1 (socket_error::kWouldBlock: none waits).
    int ReceiveFrom(char* pBuf, int nLen, std::uint32_t& address, int& nPort);
    void Close();

    bool IsOpen() const { return m_fd != kNoSocket; }
    /// The local port the socket is bound to, or -1.
    int GetLocalPort() const;

protected:
    virtual void OnReceive() {}

    using Taker = std::function<void(std::string_view datagram, std::uint32_t address, int nPort)>;
    /// For OnReceive: hands each waiting datagram of at most nMaxSize bytes
    /// to take, a few dozen at most before the loop gets its turn. Longer
    /// datagrams and failed reads concern that datagram alone: dropped.
    void TakeWaiting(std::size_t nMaxSize, const Taker& take);

private:
    static constexpr int kNoSocket = -1;
    int m_fd = kNoSocket;
    // The backend's watch of the open socket.
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
