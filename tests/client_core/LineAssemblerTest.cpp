/*
 * Checks how a byte stream, cut into reads at arbitrary places, is turned back into lines. Feed
 * returns the lines that are complete after a read, HasPending tells whether text is still held,
 * and Flush hands that text out. A chat text ends at its NUL and the padding behind it gives no
 * line; a leave notice on its own needs the flush or following bytes to come out. Assemble runs
 * this order for whole read lists, first every Feed and then at most one Flush.
 */
#include "Cp932.h"
#include "LineAssembler.h"
#include "Protocol.h"

#include <gtest/gtest.h>

#include <random>

using namespace client;

namespace {

std::string Frame(const char* name, const char* utf8Text)
{
    return protocol::ChatFrame(name, SJ(utf8Text));
}

std::string FrameText(const char* name, const char* utf8Text)
{
    return protocol::TextOfMessage(Frame(name, utf8Text));
}

// The notice is used as it is, without TextOfMessage, because its expected line is the same bytes.
std::string Leave(const char* name) { return protocol::LeaveNotice(name); }

std::string JoinText(const char* id) { return protocol::TextOfMessage(protocol::JoinNotice(id)); }

// Feeds every read in turn, then flushes when asked; returns all lines.
std::vector<std::string> Assemble(const std::vector<std::string>& reads, bool flush)
{
    CLineAssembler assembler;
    std::vector<std::string> lines;
    for (const std::string& read : reads)
        for (std::string& line : assembler.Feed(read))
            lines.push_back(std::move(line));
    if (flush)
        for (std::string& line : assembler.Flush())
            lines.push_back(std::move(line));
    return lines;
}

struct AssembleCase {
    const char* title;
    std::vector<std::string> reads;
    bool flush;
    std::vector<std::string> lines;
};

std::vector<AssembleCase> Cases()
{
    const std::string frame = Frame("taro", "やあ");
    const std::string fullName(18, 'n');
    // 18 name bytes, 2 for the full-width colon and 479 letters make 499 bytes of text.
    const std::string full = protocol::ChatFrame(fullName, std::string(479, 'x'));
    return {
        {"one frame", {frame}, false, {FrameText("taro", "やあ")}},
        {"a join notice and two frames in one read",
         {protocol::JoinNotice("hanako") + frame + Frame("hanako", "こんにちは")}, false,
         {JoinText("hanako"), FrameText("taro", "やあ"), FrameText("hanako", "こんにちは")}},
        {"a frame in two pieces", {frame.substr(0, 5), frame.substr(5)}, false,
         {FrameText("taro", "やあ")}},
        {"padding split across reads, the next frame behind it",
         {frame.substr(0, 300), frame.substr(300, 150), frame.substr(450) + frame}, false,
         {FrameText("taro", "やあ"), FrameText("taro", "やあ")}},
        {"a 499-byte text with its single NUL", {full + frame}, false,
         {fullName + SJ("：") + std::string(479, 'x'), FrameText("taro", "やあ")}},
        {"a lone leave notice shows once the wait is over", {Leave("taro")}, true,
         {Leave("taro")}},
        {"a leave notice and a frame in one read", {Leave("taro") + frame}, false,
         {Leave("taro"), FrameText("taro", "やあ")}},
        {"a leave notice, then a frame in the next read", {Leave("jiro"), frame}, false,
         {Leave("jiro"), FrameText("taro", "やあ")}},
        {"a leave notice and a join notice", {Leave("jiro") + protocol::JoinNotice("hanako")},
         false, {Leave("jiro"), JoinText("hanako")}},
        {"two leave notices", {Leave("jiro") + Leave("saburo")}, true,
         {Leave("jiro"), Leave("saburo")}},
        {"a message that only starts like a leave notice stays whole",
         {Frame("taro", "退室しました。また明日")}, false,
         {FrameText("taro", "退室しました。また明日")}},
        {"an empty read adds no line", {frame, ""}, true, {FrameText("taro", "やあ")}},
    };
}

TEST(LineAssembler, EveryMessageComesOutOnceWholeInOrder)
{
    for (const AssembleCase& c : Cases()) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(Assemble(c.reads, c.flush), c.lines);
    }
}

TEST(LineAssembler, TextWithoutItsNulWaitsForTheNextReadOrTheFlush)
{
    const std::string frame = Frame("taro", "やあ");
    CLineAssembler assembler;

    // In Shift-JIS, taro and the colon take 4 + 2 bytes, so this read ends before the text やあ and
    // holds no NUL.
    EXPECT_TRUE(assembler.Feed(frame.substr(0, 6)).empty());
    EXPECT_TRUE(assembler.HasPending());
    EXPECT_EQ(assembler.Flush(), std::vector<std::string>{frame.substr(0, 6)});
    EXPECT_FALSE(assembler.HasPending());

    // The next 4 bytes are やあ; the NUL behind them completes the line, and the padding that
    // follows leaves nothing pending.
    EXPECT_EQ(assembler.Feed(frame.substr(6)), std::vector<std::string>{frame.substr(6, 4)});
    EXPECT_FALSE(assembler.HasPending());
    EXPECT_TRUE(assembler.Flush().empty());
}

TEST(LineAssembler, AnyCutOfTheStreamGivesTheSameLines)
{
    const std::string stream = protocol::JoinNotice("hanako") + Frame("taro", "やあ")
        + Leave("jiro") + Frame("hanako", "こんにちは") + Frame("taro", "じゃあね");
    const std::vector<std::string> expected = Assemble({stream}, true);
    // Guards the loops below: were the uncut stream assembled wrongly, equal results would prove
    // little.
    ASSERT_EQ(expected.size(), 5u);

    // Both ends are included, so the first and last rounds have one empty read; substr accepts a
    // start equal to the size.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut)
        ASSERT_EQ(Assemble({stream.substr(0, cut), stream.substr(cut)}, true), expected)
            << "cut at " << cut;

    // A fixed seed gives the engine the same sequence in every run, so a failing round can be
    // repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> reads;
        for (std::size_t at = 0; at < stream.size();) {
            std::size_t size = std::uniform_int_distribution<std::size_t>(1, 500)(random);
            reads.push_back(stream.substr(at, size));
            // May step past the end, since substr shortens the last piece; the loop condition
            // stops it there.
            at += size;
        }
        ASSERT_EQ(Assemble(reads, true), expected) << "round " << round;
    }
}

} // namespace
