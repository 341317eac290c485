#pragma once
// Loopback sockets that record their notifications, for the socket tests.
#include "platform/net/AsyncSocket.h"
#include "platform/net/Socket.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Records what it is told; onReceive decides what a data notification does
// (nothing at all by default, like a handler that only posts a message).
template <class Base>
class Recording : public Base {
public:
    std::vector<std::string> events;
    std::function<void()> onReceive;
    int nAccepts = 0;
    int nCloseError = -1;

    int Count(const std::string& event) const
    {
        int n = 0;
        for (const std::string& e : events)
            n += e == event;
        return n;
    }
    int Fd() const { return this->Handle(); }
    /// Receives whatever is waiting (up to 64 KiB) and keeps it.
    int ReadInto(std::string& out)
    {
        std::string buffer(65536, '\0');
        int n = this->Receive(buffer.data(), static_cast<int>(buffer.size()));
        if (n > 0)
            out.append(buffer.data(), static_cast<std::size_t>(n));
        return n;
    }

protected:
    void OnAccept(int) override
    {
        events.push_back("accept");
        ++nAccepts;
    }
    void OnReceive(int) override
    {
        events.push_back("receive");
        if (onReceive)
            onReceive();
    }
    void OnClose(int nErrorCode) override
    {
        events.push_back("close");
        nCloseError = nErrorCode;
    }
};

using AsyncPeer = Recording<CAsyncSocket>;
using WaitingPeer = Recording<CSocket>;

/// A listener on 127.0.0.1, port 0 read back.
struct Listener {
    Recording<CAsyncSocket> socket;
    int nPort = 0;
    int nTaken = 0;
    bool Start();
    /// Waits for the next pending connection and takes it into rAccepted.
    bool AcceptInto(CAsyncSocket& rAccepted);
};

/// Connects rClient (created here) to the listener and accepts the server
/// side into rServer.
bool ConnectPair(Listener& listener, CSocket& rClient, CAsyncSocket& rServer);

/// A fixture with a waiting client connected to an asynchronous server side.
class ConnectedPair : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(listener.Start());
        ASSERT_TRUE(ConnectPair(listener, client, server));
    }

    Listener listener;
    WaitingPeer client;
    AsyncPeer server;
};
