/*
 * Appends stamped lines to a file and swaps it for a fresh one when the next line would not fit.
 * Write holds the mutex over the size check, the rotation and the write, so Rotate and Open need
 * no lock of their own there.
 */
#include "server/host/LogFile.h"

#include "server/host/LogTime.h"

namespace fs = std::filesystem;

CLogFile::CLogFile(fs::path path, std::uintmax_t nMaxBytes) : m_path(std::move(path)), m_nMaxBytes(nMaxBytes)
{
    Open();
}

fs::path CLogFile::PreviousPath(const fs::path& path)
{
    fs::path previous = path;
    previous += ".1";
    return previous;
}

void CLogFile::Write(const std::string& utf8)
{
    const std::string line = LogTime() + " " + utf8 + "\n";
    const std::lock_guard lock(m_mutex);
    // With a limit of 100 and 90 bytes held, a 10-byte line still fits and an 11-byte one rotates.
    // An empty file takes a line of any length, since rotating would gain nothing.
    if (m_nBytes > 0 && m_nBytes + line.size() > m_nMaxBytes)
        Rotate();
    m_file.write(line.data(), static_cast<std::streamsize>(line.size()));
    m_file.flush();
    if (m_file)
        m_nBytes += line.size();
    // Cleared after the count is settled: a leftover error state would make every later write fail
    // too.
    m_file.clear();
}

void CLogFile::Open()
{
    m_file.open(m_path, std::ios::binary | std::ios::app);
    std::error_code error;
    // Counting starts from what an earlier run left in the file.
    const std::uintmax_t nSize = fs::file_size(m_path, error);
    m_nBytes = error ? 0 : nSize;
}

void CLogFile::Rotate()
{
    // Windows does not rename a file that is held open this way, so it is closed first. If the
    // rename fails, Open goes on appending to the old file.
    m_file.close();
    std::error_code error;
    fs::remove(PreviousPath(m_path), error);
    fs::rename(m_path, PreviousPath(m_path), error);
    Open();
}
