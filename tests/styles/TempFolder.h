/*
 * Gives each test its own directory under the system's temporary folder, with helpers to write and
 * read whole files in it.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

// A fresh folder per test, removed with everything in it afterwards.
class TempFolder {
public:
    // The process ID separates parallel runs and the counter separates folders within one run;
    // clearing first removes leftovers under a reused ID.
    TempFolder()
        : m_path(std::filesystem::temp_directory_path()
                 / ("styles_tests_" + std::to_string(::getpid()) + "_" + std::to_string(s_next++)))
    {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    // A copy would delete the same folder twice.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path File(const std::string& name) const { return m_path / name; }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream closes at the semicolon, so the bytes are written before the path
        // is returned.
        std::ofstream(File(name), std::ios::binary) << bytes;
        return File(name);
    }

    std::string Read(const std::string& name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    static inline int s_next = 0;
    std::filesystem::path m_path;
};
