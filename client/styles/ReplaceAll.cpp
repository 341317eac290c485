/*
 * Builds the result in one pass over the original text: "abcab" with "ab" to "x" appends "", "x",
 * "c", "x" and an empty rest, giving "xcx".
 */
#include "client/styles/ReplaceAll.h"

#include "protocol/Cp932.h"

namespace styles {

std::string ReplaceAll(std::string_view text, std::string_view oldText,
                       std::string_view newText)
{
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = cp932::FindOnBoundary(text, oldText, from);
         at != std::string_view::npos;
         at = cp932::FindOnBoundary(text, oldText, from)) {
        result.append(text.substr(from, at - from));
        result.append(newText);
        // Counts in text, not in result, so a newText of another length does not shift the search.
        from = at + oldText.size();
    }
    result.append(text.substr(from));
    return result;
}

} // namespace styles
