#pragma once
#include "client/styles/WordPair.h"

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace styles {

// The user's conversion dictionary on disk: one word per line, from-word and
// to-word of a pair on consecutive lines, CR LF line ends.
inline constexpr int MAX_PAIRS = 50;
inline constexpr const char* kDictionaryFileName = "omake.txt";

// The pairs of the file, at most MAX_PAIRS (later ones are ignored), or
// nullopt when it cannot be opened. A last line without a partner maps the
// word to itself; LF alone is accepted as a line end; an empty line is an
// empty word; a word of any length is read whole.
std::optional<std::vector<SWordPair>> ReadDictionaryFile(const std::filesystem::path& path);

// Replaces the file by the pairs in order. False when it could not be
// opened or written.
bool WriteDictionaryFile(const std::filesystem::path& path, std::span<const SWordPair> pairs);

} // namespace styles
