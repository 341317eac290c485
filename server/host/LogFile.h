#pragma once
// The service's log: one line per event with the local date and time in
// front, UTF-8, appended to a file that never grows past a limit. A line
// that would take it past starts the file afresh, the old one kept beside it
// under the name with ".1" added, in place of the one kept before.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

class CLogFile {
public:
    static constexpr std::uintmax_t kMaxBytes = 4 * 1024 * 1024;

    explicit CLogFile(std::filesystem::path path, std::uintmax_t nMaxBytes = kMaxBytes);

    /// Safe from any thread. A line that cannot be written is lost: the log
    /// must never stop the server.
    void Write(const std::string& utf8);

    const std::filesystem::path& Path() const { return m_path; }
    static std::filesystem::path PreviousPath(const std::filesystem::path& path);

private:
    void Open();
    void Rotate();

    std::mutex m_mutex;
    std::filesystem::path m_path;
    std::uintmax_t m_nMaxBytes;
    std::uintmax_t m_nBytes = 0;
    std::ofstream m_file;
};
