// What every backend's event loop promises, in one table run twice: on the
// test's own thread and on a second thread that runs a loop of its own, as
// a server thread does. Each case notes what happens, and on which thread,
// as words; the table says what must have. Nothing asserts on the second
// thread: its notes are compared once it has ended.
#include "EventWait.h"
#include "platform/net/LoopHandOver.h"
#include "platform/net/StoppableLoop.h"
#include "platform/net/Timer.h"
#include "platform/net/detail/EventLoop.h"
#include "SocketTestKit.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The notes of one case, each marked when it was made off the loop's thread.
class CNotes {
public:
    void operator()(const std::string& note)
    {
        m_notes.push_back(std::this_thread::get_id() == m_loopThread ? note : note + " (off the loop)");
    }
    void Await(const std::function<bool()>& pred)
    {
        if (!WaitUntil(pred))
            (*this)("timed out");
    }
    std::size_t Size() const { return m_notes.size(); }
    const std::vector<std::string>& All() const { return m_notes; }

private:
    std::thread::id m_loopThread = std::this_thread::get_id();
    std::vector<std::string> m_notes;
};

using Notes = std::vector<std::string>;

void PostsRunLaterInOrder(CNotes& note)
{
    loop::Post([&] { note("a"); });
    loop::Post([&] {
        note("b");
        loop::Post([&] { note("c"); });
        note("b returns");
    });
    note("posted");
    note.Await([&] { return note.Size() == 5; });
}

void HandOverRunsOnTheLoop(CNotes& note)
{
    CLoopHandOver handOver;
    handOver.Post([&] { note("own"); });
    std::jthread([&] {
        for (const char* pName : {"x1", "x2", "x3"})
            handOver.Post([&note, pName] { note(pName); });
    }).join();
    note.Await([&] { return note.Size() == 4; });
}

void StopFromAnotherThread(CNotes& note)
{
    CStoppableLoop stoppable;
    loop::Post([&] { note("ran inside"); });
    std::jthread stopper([&] { stoppable.Stop(); });
    stoppable.Run();
    note("stopped");
}

void TimersFireInDueOrder(CNotes& note)
{
    CTimer late([&] { note("30 ms"); });
    CTimer first([&] { note("10 ms, set first"); });
    CTimer second([&] { note("10 ms, set second"); });
    CTimer past([&] { note("past"); });
    late.StartOnce(30ms);
    first.StartOnce(10ms);
    second.StartOnce(10ms);
    past.StartOnce(-5ms);
    note.Await([&] { return note.Size() == 4; });
}

// Both are due in the same pass: the stopped and the destroyed one must not
// run because they were due when the pass began.
void AHandlerStopsOthersDueWithIt(CNotes& note)
{
    CTimer stopped([&] { note("stopped one fired"); });
    auto pDestroyed = std::make_unique<CTimer>([&] { note("destroyed one fired"); });
    CTimer first([&] {
        note("first");
        stopped.Stop();
        pDestroyed.reset();
    });
    first.StartOnce(10ms);
    stopped.StartOnce(10ms);
    pDestroyed->StartOnce(10ms);
    note.Await([&] { return note.Size() == 1; });
    RunEventsFor(50);
}

void ATimerRestartsStopsAndDestroysItself(CNotes& note)
{
    int nFired = 0;
    CTimer* pSelf = nullptr;
    CTimer restarting([&] {
        note("fired " + std::to_string(++nFired));
        pSelf->StartOnce(5ms);
        if (nFired == 3)
            pSelf->Stop();
        note(pSelf->IsActive() ? "set again" : "stopped");
    });
    pSelf = &restarting;
    restarting.StartOnce(5ms);
    std::unique_ptr<CTimer> pOwn;
    pOwn = std::make_unique<CTimer>([&] {
        pOwn.reset();
        note("destroyed itself");
    });
    pOwn->StartOnce(200ms);
    note.Await([&] { return pOwn == nullptr; });
    RunEventsFor(30);
}

// Tells when it is gone, and where.
class CTracked : public Recording<CAsyncSocket> {
public:
    explicit CTracked(CNotes& note) : m_note(note) {}
    ~CTracked() override { m_note("gone"); }

private:
    CNotes& m_note;
};

void ReleaseDuringItsCallback(CNotes& note)
{
    Listener listener;
    WaitingPeer client;
    auto* pServer = new CTracked(note);
    if (!listener.Start() || !ConnectPair(listener, client, *pServer))
        return note("no connection");
    pServer->onReceive = [&] {
        pServer->Release();
        note("released");
    };
    client.Send("x", 1);
    note.Await([&] { return note.Size() == 2; });
}

struct SContractCase {
    const char* pName;
    void (*run)(CNotes&);
    Notes expected;
};

const SContractCase kCases[] = {
    {"a post runs later, on the loop, after what was posted before it", PostsRunLaterInOrder,
     {"posted", "a", "b", "b returns", "c"}},
    {"a hand-over from this or another thread runs on the loop, in order", HandOverRunsOnTheLoop,
     {"own", "x1", "x2", "x3"}},
    {"a stoppable loop runs what comes and ends on a stop from another thread", StopFromAnotherThread,
     {"ran inside", "stopped"}},
    {"timers fire in due order, equal delays in the order they were set", TimersFireInDueOrder,
     {"past", "10 ms, set first", "10 ms, set second", "30 ms"}},
    {"a timer stopped or destroyed by a handler due with it never fires", AHandlerStopsOthersDueWithIt,
     {"first"}},
    {"a timer set again, stopped or destroyed in its own handler", ATimerRestartsStopsAndDestroysItself,
     {"fired 1", "set again", "fired 2", "set again", "fired 3", "stopped", "destroyed itself"}},
    {"a socket released in its own callback goes after it, on its loop", ReleaseDuringItsCallback,
     {"released", "gone"}},
};

Notes RunHere(const SContractCase& c)
{
    CNotes note;
    c.run(note);
    // What the case left for the loop (a retired notifier, say) goes here.
    RunEventsFor(20);
    return note.All();
}

Notes RunOnASecondThread(const SContractCase& c)
{
    Notes notes;
    std::jthread([&] { notes = RunHere(c); }).join();
    return notes;
}

TEST(LoopContract, KeptOnThisThreadsLoop)
{
    for (const SContractCase& c : kCases)
        EXPECT_EQ(RunHere(c), c.expected) << c.pName;
}

TEST(LoopContract, KeptOnASecondThreadsLoop)
{
    for (const SContractCase& c : kCases)
        EXPECT_EQ(RunOnASecondThread(c), c.expected) << c.pName;
}

} // namespace
