/*
 * Checks which lines CLineAssembler makes of a byte stream, and at what moment each comes out.
 * Replay drives one new assembler through a script of events and stamps each line with the time of
 * the event that released it. Assemble sits on top of Replay with the reads at 0 ms and a closing
 * event, for the tests that look only at content and order. Time goes in as an argument, so a wait
 * of seconds is tested without sleeping.
 */
#include "client/core/LineAssembler.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>

using namespace client;
using namespace std::chrono_literals;

namespace {

using Clock = CLineAssembler::Clock;
using Lines = std::vector<std::string>;

// The clock's epoch serves as time zero; the times handed to the assembler are this plus an
// offset, so the real clock is not read.
const Clock::time_point kStart{};

// Only the text is converted from UTF-8 to CP932. The name goes in as it is, so keep it ASCII.
std::string Frame(const char* name, const char* utf8Text)
{
    return protocol::ChatFrame(name, SJ(utf8Text));
}

// The line expected for a frame: name, full-width colon and text, without the NUL and the padding.
// For "taro" and "やあ" that is 4 + 2 + 4 = 10 bytes.
std::string FrameText(const char* name, const char* utf8Text)
{
    return protocol::TextOfMessage(Frame(name, utf8Text));
}

// A leave notice is expected on screen with the very bytes it was sent in, so it needs no
// TextOfMessage step as a join notice does.
std::string Leave(const char* name) { return protocol::LeaveNotice(name); }

std::string JoinText(const char* id) { return protocol::TextOfMessage(protocol::JoinNotice(id)); }

// What happens to the assembler, at a time counted from the start: a read,
// the owner's timer, or the connection's end.
struct Event {
    // Only Read uses the bytes; the other two kinds leave them empty.
    enum Kind { Read, Timer, Close } kind;
    std::chrono::milliseconds at;
    std::string bytes;
};

Event ReadAt(std::chrono::milliseconds at, std::string bytes) { return {Event::Read, at, std::move(bytes)}; }
Event TimerAt(std::chrono::milliseconds at) { return {Event::Timer, at, {}}; }
Event CloseAt(std::chrono::milliseconds at) { return {Event::Close, at, {}}; }

// A line and when it came out.
using TimedLine = std::pair<std::chrono::milliseconds, std::string>;

// The events go to the assembler in the order listed, so a script must list them by rising time. A
// line that comes out at the wrong event gets another stamp and fails the comparison, even when
// its text is right.
std::vector<TimedLine> Replay(const std::vector<Event>& events)
{
    CLineAssembler assembler;
    std::vector<TimedLine> out;
    for (const Event& e : events) {
        Clock::time_point now = kStart + e.at;
        // Flush takes no time: at the end of the connection the waiting bytes come out whatever
        // their age.
        Lines lines = e.kind == Event::Read    ? assembler.Feed(e.bytes, now)
                      : e.kind == Event::Timer ? assembler.Expire(now)
                                               : assembler.Flush();
        for (std::string& line : lines)
            out.emplace_back(e.at, std::move(line));
    }
    return out;
}

// Every read at the same moment, then the connection's end.
Lines Assemble(const Lines& reads)
{
    std::vector<Event> events;
    for (const std::string& read : reads)
        events.push_back(ReadAt(0ms, read));
    // Without the closing event, bytes still waiting for their NUL would be missing from the
    // result instead of showing up as a wrong line.
    events.push_back(CloseAt(0ms));
    Lines lines;
    for (TimedLine& line : Replay(events))
        lines.push_back(std::move(line.second));
    return lines;
}

struct TimedCase {
    const char* title;
    std::vector<Event> events;
    std::vector<TimedLine> lines;
};

// The long wait runs from the first waiting byte. Text begun at 0 ms and continued at 3000 ms is
// still held at 4999 ms and comes out at 5000 ms; what arrives at 5001 ms is a line of its own. A
// lead byte is held back at that point so that no character is split, and it gets a new wait from
// 5000 ms, which ends at 10000 ms.
std::vector<TimedCase> TimedCases()
{
    const std::string frame = Frame("taro", "やあ");
    const std::string text = FrameText("taro", "やあ");
    const std::string leave = Leave("jiro");
    // The two bytes of one CP932 character, to be delivered in separate reads.
    const std::string lead = SJ("分").substr(0, 1);
    const std::string trail = SJ("分").substr(1);
    // The case cuts this after 24 bytes: 4 for the name, 2 for the colon, 14 for "退室しました。" and 4
    // for "また". What has come by then goes past the words of a leave notice, so it must be held as
    // a frame.
    const std::string tomorrow = Frame("taro", "退室しました。また明日");
    return {
        {"a leave notice alone shows at once", {ReadAt(0ms, leave)}, {{0ms, leave}}},
        {"a leave notice in two pieces shows once whole",
         {ReadAt(0ms, leave.substr(0, 7)), TimerAt(300ms), ReadAt(2000ms, leave.substr(7))},
         {{2000ms, leave}}},
        {"a leave notice followed by a frame in one read", {ReadAt(0ms, leave + frame)},
         {{0ms, leave}, {0ms, text}}},
        {"a leave notice shows before the frame behind it is whole",
         {ReadAt(0ms, leave + frame.substr(0, 8)), ReadAt(1000ms, frame.substr(8))},
         {{0ms, leave}, {1000ms, text}}},
        {"a frame that only starts like a leave notice waits for its NUL",
         {ReadAt(0ms, tomorrow.substr(0, 24)), ReadAt(1000ms, tomorrow.substr(24))},
         {{1000ms, FrameText("taro", "退室しました。また明日")}}},
        {"text without its NUL waits from its first byte, then shows as it stands",
         {ReadAt(0ms, frame.substr(0, 6)), ReadAt(3000ms, frame.substr(6, 2)), TimerAt(4999ms),
          TimerAt(5000ms), ReadAt(5001ms, frame.substr(8))},
         {{5000ms, text.substr(0, 8)}, {5001ms, text.substr(8)}}},
        {"a lead byte left at the long wait joins the next piece",
         {ReadAt(0ms, SJ("taro：あ") + lead), TimerAt(5000ms), ReadAt(5500ms, trail + std::string(1, '\0'))},
         {{5000ms, SJ("taro：あ")}, {5500ms, SJ("分")}}},
        {"a lone lead byte goes after a long wait of its own",
         {ReadAt(0ms, SJ("taro：あ") + lead), TimerAt(5000ms), TimerAt(9999ms), TimerAt(10000ms)},
         {{5000ms, SJ("taro：あ")}, {10000ms, lead}}},
        {"the end of the connection shows what waits", {ReadAt(0ms, frame.substr(0, 9)), CloseAt(1ms)},
         {{1ms, text.substr(0, 9)}}},
    };
}

TEST(LineAssembler, LinesComeOutWholeAndWhenTheyShould)
{
    for (const TimedCase& c : TimedCases()) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(Replay(c.events), c.lines);
    }
}

// A frame cut anywhere, the rest coming after a pause that a retransmission
// or a busy link may cause, shows whole once the rest is there.
TEST(LineAssembler, AFrameCutAnywhereShowsWholeAfterAPause)
{
    const std::string frame = Frame("alice", "分割されたメッセージ");
    const std::string text = FrameText("alice", "分割されたメッセージ");
    // All the pauses stay below the 5000 ms long wait, so neither timer event may release the
    // first piece.
    for (auto pause : {300ms, 1000ms, 4900ms}) {
        for (std::size_t cut = 1; cut < frame.size(); ++cut) {
            std::vector<TimedLine> lines =
                Replay({ReadAt(0ms, frame.substr(0, cut)), TimerAt(250ms), TimerAt(pause),
                     ReadAt(pause, frame.substr(cut))});
            // The NUL sits right behind the text, at index text.size(). The text here has 5 + 2 +
            // 20 = 27 bytes, so a cut at 1 to 27 leaves the NUL to the second read and the line
            // comes after the pause. From 28 on the first read already completes it at 0 ms, and
            // the rest is padding that must add no line.
            ASSERT_EQ(lines, (std::vector<TimedLine>{{cut <= text.size() ? pause : 0ms, text}}))
                << "cut at " << cut << " with a pause of " << pause.count() << " ms";
        }
    }
}

TEST(LineAssembler, TheDeadlineIsTheFirstWaitingBytesTimePlusTheLongWait)
{
    const std::string frame = Frame("taro", "やあ");
    CLineAssembler assembler;
    // Nothing is waiting, so there is no moment for the owner to set a timer for.
    EXPECT_EQ(assembler.Deadline(), std::nullopt);
    assembler.Feed(frame.substr(0, 6), kStart + 1s);
    assembler.Feed(frame.substr(6, 1), kStart + 2s);
    // The read at 2 s added a byte but must not move the deadline, or a slow trickle of bytes
    // could put the line off without end.
    EXPECT_EQ(assembler.Deadline(), kStart + 1s + CLineAssembler::kLongWait);
    assembler.Feed(frame.substr(7), kStart + 3s);
    // The NUL came with this last piece; the padding behind it must not count as waiting bytes.
    EXPECT_EQ(assembler.Deadline(), std::nullopt);
}

struct AssembleCase {
    const char* title;
    Lines reads;
    Lines lines;
};

std::vector<AssembleCase> Cases()
{
    const std::string frame = Frame("taro", "やあ");
    const std::string fullName(18, 'n');
    // The longest text: 18 bytes of name, 2 of colon and 479 of message make 499, which leaves
    // room for just one NUL. With no padding to skip, the next frame starts right behind it.
    const std::string full = protocol::ChatFrame(fullName, std::string(479, 'x'));
    return {
        {"one frame", {frame}, {FrameText("taro", "やあ")}},
        {"a join notice and two frames in one read",
         {protocol::JoinNotice("hanako") + frame + Frame("hanako", "こんにちは")},
         {JoinText("hanako"), FrameText("taro", "やあ"), FrameText("hanako", "こんにちは")}},
        {"a frame in two pieces", {frame.substr(0, 5), frame.substr(5)}, {FrameText("taro", "やあ")}},
        {"padding split across reads, the next frame behind it",
         {frame.substr(0, 300), frame.substr(300, 150), frame.substr(450) + frame},
         {FrameText("taro", "やあ"), FrameText("taro", "やあ")}},
        {"a 499-byte text with its single NUL", {full + frame},
         {fullName + SJ("：") + std::string(479, 'x'), FrameText("taro", "やあ")}},
        {"a leave notice, then a frame in the next read", {Leave("jiro"), frame},
         {Leave("jiro"), FrameText("taro", "やあ")}},
        {"a leave notice and a join notice", {Leave("jiro") + protocol::JoinNotice("hanako")},
         {Leave("jiro"), JoinText("hanako")}},
        {"two leave notices", {Leave("jiro") + Leave("saburo")}, {Leave("jiro"), Leave("saburo")}},
        {"a message that only starts like a leave notice stays whole",
         {Frame("taro", "退室しました。また明日")}, {FrameText("taro", "退室しました。また明日")}},
        {"an empty read adds no line", {frame, ""}, {FrameText("taro", "やあ")}},
    };
}

TEST(LineAssembler, EveryMessageComesOutOnceWholeInOrder)
{
    for (const AssembleCase& c : Cases()) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(Assemble(c.reads), c.lines);
    }
}

TEST(LineAssembler, AnyCutOfTheStreamGivesTheSameLines)
{
    // Messages ended by a NUL and leave notices alternate, so the cuts fall on each kind of
    // border, and the stream ends with a notice.
    const std::string stream = protocol::JoinNotice("hanako") + Frame("taro", "やあ")
        + Leave("jiro") + Frame("hanako", "こんにちは") + Frame("taro", "じゃあね") + Leave("taro");
    const Lines expected = Assemble({stream});
    // The other runs are compared with this one, so the count makes sure that the reference itself
    // has split the stream into its six messages.
    ASSERT_EQ(expected.size(), 6u);

    // Cuts at 0 and at the full size hand over an empty read before or after the whole stream.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut)
        ASSERT_EQ(Assemble({stream.substr(0, cut), stream.substr(cut)}), expected)
            << "cut at " << cut;

    // The fixed seed lets a failing round be run again with the same cuts.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        Lines reads;
        for (std::size_t at = 0; at < stream.size();) {
            // A size past the end is harmless: substr gives what is left, and the loop stops once
            // the position has passed the end.
            std::size_t size = std::uniform_int_distribution<std::size_t>(1, 500)(random);
            reads.push_back(stream.substr(at, size));
            at += size;
        }
        ASSERT_EQ(Assemble(reads), expected) << "round " << round;
    }
}

} // namespace
