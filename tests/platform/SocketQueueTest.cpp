// A non-waiting send never tears a message: what the system cannot take is
// queued in order, and a peer that stops reading is cut off alone.
#include "EventWait.h"
#include "SocketTestKit.h"

#include <gtest/gtest.h>

namespace {

constexpr std::size_t kFrame = 500;

std::string Frame(int n)
{
    std::string frame = "frame " + std::to_string(n) + ":";
    frame.resize(kFrame, static_cast<char>('a' + n % 26));
    return frame;
}

TEST(SocketQueue, APeerThatNeverReadsIsReportedClosedWhileAnotherGetsWholeFrames)
{
    Listener listener;
    ASSERT_TRUE(listener.Start());
    WaitingPeer stalled, reader;
    AsyncPeer toStalled, toReader;
    ASSERT_TRUE(ConnectPair(listener, stalled, toStalled));
    ASSERT_TRUE(ConnectPair(listener, reader, toReader));
    std::string received;
    reader.onReceive = [&] { reader.ReadInto(received); };

    int nSent = 0;
    while (toStalled.Count("close") == 0 && nSent < 200000) {
        std::string frame = Frame(nSent++);
        toStalled.Send(frame.data(), static_cast<int>(kFrame));
        ASSERT_EQ(toReader.Send(frame.data(), static_cast<int>(kFrame)), static_cast<int>(kFrame));
        if (nSent % 64 == 0)
            RunEventsFor(1);
    }
    ASSERT_TRUE(WaitUntil([&] { return toStalled.Count("close") == 1; }));
    EXPECT_EQ(toStalled.nCloseError, ENOBUFS);
    EXPECT_EQ(toStalled.Send("x", 1), -1) << "a connection given up takes nothing more";

    ASSERT_TRUE(WaitUntil([&] { return received.size() == nSent * kFrame; }, 20000));
    for (int i = 0; i < nSent; ++i)
        ASSERT_EQ(received.compare(i * kFrame, kFrame, Frame(i)), 0) << "frame " << i;
    RunEventsFor(50);
    EXPECT_EQ(toStalled.Count("close"), 1);
    EXPECT_EQ(toReader.Count("close"), 0);
}

TEST(SocketQueue, QueuedBytesLeaveInOrderOnceThePeerReads)
{
    Listener listener;
    ASSERT_TRUE(listener.Start());
    WaitingPeer late;
    AsyncPeer toLate;
    ASSERT_TRUE(ConnectPair(listener, late, toLate));
    // 200 KB: below the bound even if the system took nothing at once.
    const int nFrames = 400;
    for (int i = 0; i < nFrames; ++i)
        toLate.Send(Frame(i).data(), static_cast<int>(kFrame));
    std::string received;
    while (received.size() < nFrames * kFrame && late.ReadInto(received) > 0) {
    }
    ASSERT_EQ(received.size(), nFrames * kFrame);
    for (int i = 0; i < nFrames; ++i)
        ASSERT_EQ(received.compare(i * kFrame, kFrame, Frame(i)), 0) << "frame " << i;
    EXPECT_EQ(toLate.Count("close"), 0);
}

} // namespace
