#pragma once
// A fresh folder per test, removed with everything in it afterwards, with
// byte-level access to its files so tests see exactly what was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

class CTempFolder {
public:
    CTempFolder() : CTempFolder(Parent()) {}
    // In the parent given: crash tests want a disk's timing.
    explicit CTempFolder(const std::filesystem::path& parent)
    {
        // What mkdtemp does, in portable C++ for the Windows build: creating
        // a folder fails on a taken name, so no two tests ever share one.
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::filesystem::path candidate = parent / ("lanchat-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate)) {
                std::filesystem::permissions(candidate, std::filesystem::perms::owner_all);
                m_path = candidate;
                return;
            }
        }
        throw std::runtime_error("no free temp folder name");
    }
    ~CTempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path File(const std::string& name) const { return m_path / name; }

    std::string Bytes(const std::string& name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The lines of a file that must end every line with CR LF.
    std::vector<std::string> Lines(const std::string& name) const
    {
        std::string bytes = Bytes(name);
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(bytes.substr(start, end - start));
        EXPECT_EQ(start, bytes.size()) << name << " does not end with CR LF";
        EXPECT_EQ(CountBareLf(bytes), 0u) << name << " holds a line feed without CR";
        return lines;
    }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(File(name), std::ios::binary) << bytes;
        return File(name);
    }

    std::set<std::string> FileNames() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            names.insert(entry.path().filename().string());
        return names;
    }

private:
    // Memory-backed where there is one: file rewrites sync to disk, which
    // costs milliseconds there and proves nothing more.
    static std::filesystem::path Parent()
    {
        std::error_code ec;
        return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                             : std::filesystem::temp_directory_path();
    }

    static std::size_t CountBareLf(const std::string& bytes)
    {
        std::size_t count = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            count += bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r');
        return count;
    }

    std::filesystem::path m_path;
};
