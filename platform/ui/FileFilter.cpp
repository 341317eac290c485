/*
 * Breaks a filter string into display texts with their pattern lists, and reduces a default
 * extension to a bare suffix.
 */
#include "platform/ui/FileFilter.h"

namespace {

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // "<=" keeps the empty part after a final separator; empty text gives one empty part.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace

std::vector<SFilterEntry> ParseFilter(std::string_view filter)
{
    std::vector<std::string> fields = Split(filter, '|');
    std::vector<SFilterEntry> entries;
    // Fields are taken in pairs: "Text|*.txt|" splits into three, and the empty third has no
    // partner, so it is ignored.
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        if (fields[i + 1].empty())
            continue;
        entries.push_back({fields[i], Split(fields[i + 1], ';')});
    }
    return entries;
}

std::string DefaultSuffix(std::string_view defExt)
{
    if (defExt.starts_with('.'))
        defExt.remove_prefix(1);
    if (defExt.find_first_of("*?") != std::string_view::npos)
        return {};
    return std::string(defExt);
}
