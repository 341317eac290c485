// The service's log file: dated lines, appended across restarts, never past
// its limit, with one previous file kept.
#include "server/host/LogFile.h"
#include "TempFolder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The line's own text, after the date and time; empty when it has none.
std::string Text(const std::string& line)
{
    static const std::regex dated(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d (.*))");
    std::smatch match;
    return std::regex_match(line, match, dated) ? match[1].str() : std::string();
}

TEST(LogFile, LinesAreDatedAndAppendedAfterWhatAnEarlierRunWrote)
{
    CTempFolder folder;
    CLogFile(folder.File("kovalt.log")).Write("service starting");
    {
        CLogFile log(folder.File("kovalt.log"));
        log.Write("接続を待っています。");
        log.Write("service stopped");
    }
    const auto lines = Lines(folder.Bytes("kovalt.log"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Text(lines[0]), "service starting");
    EXPECT_EQ(Text(lines[1]), "接続を待っています。");
    EXPECT_EQ(Text(lines[2]), "service stopped");
    EXPECT_FALSE(std::filesystem::exists(CLogFile::PreviousPath(folder.File("kovalt.log"))));
}

// Whatever the limit and the lines, and whether the run starts on a log
// already near its limit: neither file passes the limit, and the two hold
// the latest lines in order, the newest in the current file.
TEST(LogFile, AFullLogMovesAsideReplacingTheOneKeptBefore)
{
    struct Case {
        std::uintmax_t nMaxBytes;
        std::size_t nTextBytes;
        int nLines;
        std::size_t nBytesBefore;  // in the log when the run starts
    };
    const Case cases[] = {
        {200, 10, 40, 0},
        {200, 10, 40, 190},
        {1000, 37, 200, 0},
        {300, 1, 7, 0},  // no rotation yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nMaxBytes) + " " + std::to_string(c.nTextBytes));
        CTempFolder folder;
        const auto path = folder.File("kovalt.log");
        folder.Write("kovalt.log", std::string(c.nBytesBefore, '-'));
        folder.Write("kovalt.log.1", "from long ago\n");
        CLogFile log(path, c.nMaxBytes);
        // Each line the same length: the date, the text, a four-digit count.
        for (int k = 0; k < c.nLines; ++k) {
            char szCount[16];
            std::snprintf(szCount, sizeof szCount, "%04d", k);
            log.Write(std::string(c.nTextBytes, 'x') + szCount);
        }
        const std::string current = folder.Bytes("kovalt.log");
        const std::string previous = folder.Bytes("kovalt.log.1");
        EXPECT_LE(current.size(), c.nMaxBytes);
        EXPECT_LE(previous.size(), std::max<std::uintmax_t>(c.nMaxBytes, c.nBytesBefore));
        std::vector<std::string> texts;
        for (const std::string& line : Lines(previous + current)) {
            if (!Text(line).empty())
                texts.push_back(Text(line));
        }
        ASSERT_FALSE(texts.empty());
        const int nFirst = c.nLines - static_cast<int>(texts.size());
        for (std::size_t k = 0; k < texts.size(); ++k)
            EXPECT_EQ(std::stoi(texts[k].substr(c.nTextBytes)), nFirst + static_cast<int>(k)) << texts[k];
        EXPECT_EQ(std::stoi(Text(Lines(current).back()).substr(c.nTextBytes)), c.nLines - 1);
        const bool bRotated = previous.find("from long ago") == std::string::npos;
        EXPECT_EQ(bRotated, c.nLines * (c.nTextBytes + 4 + 21) + c.nBytesBefore > c.nMaxBytes);
    }
}

} // namespace
