#pragma once
// Writing files so that a crash, even a kill or a power cut, never leaves one
// half written. Each function returns 0 when done, else the system's own
// error code (errno on POSIX, GetLastError() on Windows) for the program's
// error table to word.
#include <filesystem>
#include <string_view>

namespace sysfile {

/// Replaces the file by one holding exactly bytes: written to a temporary
/// file in the same folder, flushed to disk, renamed over the old one, and
/// the folder flushed, so a crash leaves either the old or the new file
/// whole. Nonzero after the rename too, when the folder could not be flushed.
[[nodiscard]] int ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

/// Like ReplaceFile, for a file that its owner alone may read or write:
/// mode 0600 on POSIX, on Windows an access list that names its owner only
/// and inherits nothing from the folder.
[[nodiscard]] int ReplacePrivateFile(const std::filesystem::path& path, std::string_view bytes);

/// Appends bytes to the file, creating it, with a single write, so appends
/// from two writers never interleave.
[[nodiscard]] int AppendToFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace sysfile
