#pragma once
// Whole-file reads and crash-safe writes of the store's line-based files.
// Lines are written with CR LF ends, as the Windows programs write them;
// reading accepts LF or CR LF.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace textfile {

// The lines of the file without their line ends; none when it cannot be read.
std::vector<std::string> ReadLines(const std::filesystem::path& path);

// Replaces the file by one holding exactly these lines. Written to a
// temporary file in the same folder and renamed over the old one, so a crash
// leaves either the old or the new file whole.
bool ReplaceLines(const std::filesystem::path& path, std::span<const std::string> lines);

// Appends one line (creating the file) with a single write.
bool AppendLine(const std::filesystem::path& path, std::string_view line);

} // namespace textfile
