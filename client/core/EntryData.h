#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace client {

// The file's bare name: it lives in the working directory.
inline constexpr const char* kEntryDataFileName = "EntryData.txt";

// The credentials file: the registered ID on line 1, an empty line 2.
// Written with CR LF; read with CR LF or LF line ends.
class CEntryData {
public:
    explicit CEntryData(std::filesystem::path path);

    // The stored ID (at most 49 bytes of line 1), or nothing when the file
    // cannot be opened. A file without a first line holds the empty ID.
    std::optional<std::string> Read() const;
    // Creates or empties the file and writes id; false when that failed.
    bool Write(std::string_view id) const;

private:
    std::filesystem::path m_path;
};

} // namespace client
