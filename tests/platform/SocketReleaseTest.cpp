// Letting a socket go: Release closes it at once and deletes it from the
// event loop, once none of its notifications or handlers is running.
#include "EventWait.h"
#include "SocketTestKit.h"

#include <gtest/gtest.h>

namespace {

// A connection made with new, as released ones are, that says when it is gone.
class Tracked : public Recording<CAsyncSocket> {
public:
    explicit Tracked(bool& bGone) : m_bGone(bGone) {}
    ~Tracked() override { m_bGone = true; }

    // What a timer of the socket's own does around its work.
    void RunAsOwnHandler(const std::function<void()>& work)
    {
        CHandlerScope running(*this);
        work();
    }

private:
    bool& m_bGone;
};

class SocketRelease : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(listener.Start());
        pServer = new Tracked(bGone);
        ASSERT_TRUE(ConnectPair(listener, client, *pServer));
    }

    Listener listener;
    WaitingPeer client;
    bool bGone = false;
    Tracked* pServer = nullptr;
};

TEST_F(SocketRelease, OutsideAnyHandlerItClosesAtOnceAndGoesWithTheNextPass)
{
    pServer->Release();
    EXPECT_FALSE(pServer->IsOpen());
    EXPECT_FALSE(bGone) << "the caller may still hold it until its call returns";
    EXPECT_TRUE(WaitUntil([&] { return bGone; }));
    char c = 0;
    EXPECT_EQ(client.Receive(&c, 1), 0) << "the peer sees the close";
}

TEST_F(SocketRelease, FromItsOwnNotificationItOutlivesTheHandler)
{
    bool bAliveAfterRelease = false;
    pServer->onReceive = [&] {
        pServer->Release();
        pServer->Release();  // a second release changes nothing
        bAliveAfterRelease = !bGone;
        pServer->events.push_back("handler went on");
    };
    ASSERT_EQ(client.Send("x", 1), 1);
    ASSERT_TRUE(WaitUntil([&] { return bGone; }));
    EXPECT_TRUE(bAliveAfterRelease);
}

// A handler that runs a nested event loop, as a modal dialog does: the
// released socket stays until the handler has returned.
TEST_F(SocketRelease, AHandlerRunningANestedLoopKeepsItUntilItEnds)
{
    bool bGoneDuringHandler = true;
    pServer->RunAsOwnHandler([&] {
        pServer->Release();
        RunEventsFor(50);
        bGoneDuringHandler = bGone;
    });
    EXPECT_FALSE(bGoneDuringHandler);
    EXPECT_TRUE(WaitUntil([&] { return bGone; }));
}

} // namespace
