#pragma once
// The file-type filter of a file dialog in Windows notation:
// entries separated by "|", each a display text followed by its patterns
// ("Text (*.txt)|*.txt|All Files (*.*)|*.*|"); several patterns of one entry
// are separated by ";".
#include <string>
#include <string_view>
#include <vector>

struct SFilterEntry {
    std::string strText;
    std::vector<std::string> patterns;
    bool operator==(const SFilterEntry&) const = default;
};

/// The entries of a filter; a display text without patterns is dropped.
std::vector<SFilterEntry> ParseFilter(std::string_view filter);

/// The suffix a default extension adds to a name typed without one:
/// "txt" and ".txt" give "txt"; a wildcard such as "*.*" gives none.
std::string DefaultSuffix(std::string_view defExt);
