#pragma once
// The account database as a Windows profile (INI) file: "[section]" header
// lines, then "key=value" lines. Loaded whole on construction, changed in
// memory, written back whole by Save.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CProfileFile {
public:
    // Longest value Read yields; longer values are cut.
    static constexpr std::size_t kReadLimit = 19;

    // A missing or unreadable file loads as empty.
    explicit CProfileFile(std::filesystem::path path);

    // The value cut to its first 19 bytes, or "エラー" when the section or key
    // does not exist.
    std::string Read(std::string_view section, std::string_view key) const;

    // The whole value, or nothing when the section or key does not exist.
    std::optional<std::string> ReadWhole(std::string_view section, std::string_view key) const;

    // Creates the section and key as needed or replaces the key's value.
    // A value holding CR or LF is refused, so no write can add a line.
    bool Write(std::string_view section, std::string_view key, std::string_view value);

    // Writes the file back, crash-safe.
    bool Save() const;

    static const std::string& DefaultText();

private:
    std::size_t FindSection(std::string_view section) const;
    std::size_t FindKey(std::size_t sectionLine, std::string_view key) const;
    std::size_t EndOfSection(std::size_t sectionLine) const;

    std::filesystem::path m_path;
    std::vector<std::string> m_lines;
};
