#pragma once
// The one folder of a fuzzing process for the files the code under test
// reads and writes. It lies in memory where /dev/shm exists: the store syncs
// every rewrite, which on a disk would cost far more than the code itself.
#include <filesystem>
#include <string>
#include <string_view>

class CFuzzFolder {
public:
    CFuzzFolder();
    ~CFuzzFolder();
    CFuzzFolder(const CFuzzFolder&) = delete;
    CFuzzFolder& operator=(const CFuzzFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path File(std::string_view name) const { return m_path / name; }

    std::filesystem::path Write(std::string_view name, std::string_view bytes) const;
    std::string Bytes(std::string_view name) const;
    // Removes every file, so the next input starts from nothing.
    void Empty() const;

private:
    std::filesystem::path m_path;
};
