#include "EventWait.h"
#include "platform/net/PostedMessages.h"

#include <gtest/gtest.h>

namespace {

TEST(PostedMessages, ArriveInPostingOrderAlsoThroughANestedLoop)
{
    std::vector<UINT> handled;
    CMessageQueue* pQueue = nullptr;
    CMessageQueue queue([&](UINT nMsg, WPARAM wParam, LPARAM) {
        handled.push_back(nMsg * 100 + static_cast<UINT>(wParam));
        if (nMsg == 2) {
            pQueue->Post(9, 0, 0);
            // A handler that waits (a message box, a waiting receive) runs a
            // nested loop: the messages behind it go on in order there.
            ProcessPendingEvents();
        }
    });
    pQueue = &queue;
    for (UINT n = 1; n <= 5; ++n)
        queue.Post(n, n, 0);
    EXPECT_TRUE(handled.empty()) << "posting never handles at once";
    ASSERT_TRUE(WaitUntil([&] { return handled.size() == 6; }));
    EXPECT_EQ(handled, (std::vector<UINT>{101, 202, 303, 404, 505, 900}));
}

TEST(PostedMessages, DiscardDropsWhatIsStillQueued)
{
    int nHandled = 0;
    CMessageQueue queue([&](UINT, WPARAM, LPARAM) { ++nHandled; });
    queue.Post(1, 0, 0);
    queue.Post(2, 0, 0);
    queue.Discard();
    queue.Post(3, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return nHandled == 1; }));
    RunEventsFor(50);
    EXPECT_EQ(nHandled, 1);
}

} // namespace
