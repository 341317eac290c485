// A non-waiting send never tears a message: what the system cannot take is
// queued in order, and a peer that stops reading is cut off alone.
#include "EventWait.h"
#include "platform/net/SocketError.h"
#include "SocketTestKit.h"

#include <gtest/gtest.h>
#include "platform/net/detail/SocketCalls.h"

#include <memory>

namespace {

constexpr std::size_t kFrame = 500;

// Builds a frame of exactly kFrame bytes that names its number, so a lost, torn or swapped frame
// shows in a comparison. Frame(27) is "frame 27:" filled up with 'b', as 27 % 26 is 1.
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
    // The limit of 200000 frames, 100 MB, ends the loop if the close never comes; the wait after
    // it then fails the test. The result for toStalled is not checked because its sends fail once
    // it is given up, whereas toReader must take each frame whole.
    while (toStalled.Count("close") == 0 && nSent < 200000) {
        std::string frame = Frame(nSent++);
        toStalled.Send(frame.data(), static_cast<int>(kFrame));
        ASSERT_EQ(toReader.Send(frame.data(), static_cast<int>(kFrame)), static_cast<int>(kFrame));
        // Notifications arrive only while the loop runs. Every 64 frames, 32000 bytes, the reader
        // gets a chance to drain its socket and the close a chance to be recorded.
        if (nSent % 64 == 0)
            RunEventsFor(1);
    }
    ASSERT_TRUE(WaitUntil([&] { return toStalled.Count("close") == 1; }));
    EXPECT_EQ(toStalled.nCloseError, socket_error::kNoBuffers);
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
    // The loop does not run and the peer does not read between these sends, so whatever the system
    // refuses has to stay in the queue.
    for (int i = 0; i < nFrames; ++i)
        toLate.Send(Frame(i).data(), static_cast<int>(kFrame));
    std::string received;
    // The waiting receive runs the event loop, which also lets toLate pass on its queued bytes. A
    // result of 0 or -1 ends the loop, so a broken connection fails the size check below instead
    // of hanging.
    while (received.size() < nFrames * kFrame && late.ReadInto(received) > 0) {
    }
    ASSERT_EQ(received.size(), nFrames * kFrame);
    for (int i = 0; i < nFrames; ++i)
        ASSERT_EQ(received.compare(i * kFrame, kFrame, Frame(i)), 0) << "frame " << i;
    EXPECT_EQ(toLate.Count("close"), 0);
}

// What the peer has received so far, without waiting (its socket never waits).
std::string Arrived(int fd)
{
    std::string bytes;
    char buffer[4096];
    // Reads straight from the descriptor, so the event loop does not run and cannot release bytes
    // held for later. It stops at an error, which includes nothing waiting, and at 0, the peer's
    // close.
    for (sys::SResult r; (r = sys::Receive(fd, buffer, sizeof buffer)).Ok() && r.value > 0;)
        bytes.append(buffer, static_cast<std::size_t>(r.value));
    return bytes;
}

TEST(SocketQueue, BytesSentLaterWaitForTheEndOfThePassAndALaterSendGoesBehindThem)
{
    Listener listener;
    ASSERT_TRUE(listener.Start());
    WaitingPeer peer;
    AsyncPeer toPeer;
    ASSERT_TRUE(ConnectPair(listener, peer, toPeer));

    ASSERT_EQ(toPeer.SendLater("one,", 4), 4);
    ASSERT_EQ(toPeer.SendLater("two,", 4), 4);
    EXPECT_EQ(Arrived(peer.Fd()), "") << "nothing leaves before the pass ends";
    std::string received;
    // Each check adds what has newly arrived. Testing for at least 8 bytes lets a surplus end the
    // wait and fail the comparison.
    ASSERT_TRUE(WaitUntil([&] { return (received += Arrived(peer.Fd())).size() >= 8; }));
    EXPECT_EQ(received, "one,two,");

    // Now 8 + 6 + 4 = 18 bytes are due. If Send went past the bytes still held, the text would end
    // in "fourthree,".
    ASSERT_EQ(toPeer.SendLater("three,", 6), 6);
    ASSERT_EQ(toPeer.Send("four", 4), 4);
    ASSERT_TRUE(WaitUntil([&] { return (received += Arrived(peer.Fd())).size() >= 18; }));
    EXPECT_EQ(received, "one,two,three,four");
    RunEventsFor(20);
    // Another 20 ms and another read would reveal bytes sent twice.
    EXPECT_EQ(received + Arrived(peer.Fd()), "one,two,three,four");
}

TEST(SocketQueue, ASocketClosedOrDeletedWithBytesSentLaterIsForgotten)
{
    Listener listener;
    ASSERT_TRUE(listener.Start());
    WaitingPeer closedPeer, deletedPeer;
    AsyncPeer toClosed;
    auto pToDeleted = std::make_unique<AsyncPeer>();
    ASSERT_TRUE(ConnectPair(listener, closedPeer, toClosed));
    ASSERT_TRUE(ConnectPair(listener, deletedPeer, *pToDeleted));

    toClosed.SendLater("bye", 3);
    pToDeleted->SendLater("gone", 4);
    // The loop has not run since SendLater, so both sockets go while their bytes are still held.
    // The run below is the pass in which a pointer left to either one would be used.
    toClosed.Close();
    pToDeleted.reset();
    RunEventsFor(20);
    // A close gives queued bytes their last chance, as for Send.
    EXPECT_EQ(Arrived(closedPeer.Fd()), "bye");
    EXPECT_EQ(Arrived(deletedPeer.Fd()), "gone");
}

} // namespace
