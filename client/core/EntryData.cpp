/*
 * Stores and reloads the registered ID, opening the file afresh on each call.
 */
#include "client/core/EntryData.h"

#include <fstream>

namespace client {

namespace {

// The line read of the original file format takes at most 49 bytes.
constexpr std::size_t kLineReadBytes = 49;

} // namespace

CEntryData::CEntryData(std::filesystem::path path) : m_path(std::move(path)) {}

std::optional<std::string> CEntryData::Read() const
{
    std::ifstream in(m_path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string line;
    std::getline(in, line);
    // Binary mode leaves the CR of a CR LF line end in the line.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > kLineReadBytes)
        line.resize(kLineReadBytes);
    return line;
}

bool CEntryData::Write(std::string_view id) const
{
    std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out << id << "\r\n\r\n";
    // Closing flushes the buffered bytes, so a write error that only appears then still makes the
    // result false.
    out.close();
    return !out.fail();
}

} // namespace client
