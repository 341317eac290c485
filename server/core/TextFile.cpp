/*
 * Turns line-based files into vectors of lines without their ends and back, and leaves the writing
 * itself to sysfile, whose zero result becomes true here.
 */
#include "server/core/TextFile.h"

#include "platform/system/SysFile.h"

#include <fstream>

namespace textfile {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string Joined(std::span<const std::string> lines)
{
    std::string out;
    for (const auto& line : lines)
        out.append(line).append(kLineEnd);
    return out;
}

} // namespace

std::vector<std::string> ReadLines(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode keeps the CR of a CR LF end, so "ab" CR LF arrives as "ab" CR; one CR is
        // taken off, and a bare LF end needs nothing.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

bool ReplaceLines(const std::filesystem::path& path, std::span<const std::string> lines)
{
    return sysfile::ReplaceFile(path, Joined(lines)) == 0;
}

bool AppendLine(const std::filesystem::path& path, std::string_view line)
{
    return sysfile::AppendToFile(path, std::string(line).append(kLineEnd)) == 0;
}

} // namespace textfile
