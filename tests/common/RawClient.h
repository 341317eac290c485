#pragma once
// A bare loopback client that speaks the chat protocol byte by byte, for
// tests against the in-process server and the real program alike; through
// a stream layer (a TLS client's session) when given one.
#include "platform/net/StreamLayer.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class CRawClient {
public:
    // Connects to 127.0.0.1:nPort; throws std::runtime_error on failure.
    explicit CRawClient(int nPort, std::unique_ptr<CStreamLayer> pLayer = nullptr);
    ~CRawClient();
    CRawClient(const CRawClient&) = delete;
    CRawClient& operator=(const CRawClient&) = delete;

    void Send(std::string_view bytes);
    // Sends the bytes as they are, past the layer.
    void SendRaw(std::string_view bytes);
    void Close();
    // Closes with a reset instead of an orderly end, as a crashed peer does.
    void Reset();

    // Waits running the event loop, for a server on this thread.
    bool WaitForBytes(std::size_t nCount, int timeoutMs = 5000);
    bool WaitForClose(int timeoutMs = 5000);
    // Waits without the event loop, from another thread.
    bool ReadFor(std::size_t nCount, int timeoutMs = 5000);

    // Removes and returns the first nCount bytes received (fewer if fewer came).
    std::string Take(std::size_t nCount);
    const std::string& Received() const { return m_received; }
    // Through a layer: every byte that came over the connection, as it came.
    const std::string& Wire() const { return m_wire; }
    CStreamLayer* Layer() const { return m_pLayer.get(); }
    int LocalPort() const;
    bool IsClosedByPeer() const { return m_bPeerClosed; }

private:
    // Takes whatever has arrived, waiting up to timeoutMs for the first byte.
    void Pump(int timeoutMs);
    void TakeFromLayer();

    int m_fd = -1;
    std::unique_ptr<CStreamLayer> m_pLayer;
    std::string m_received;
    std::string m_wire;
    bool m_bPeerClosed = false;
};
