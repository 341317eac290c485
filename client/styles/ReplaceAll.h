#pragma once
#include <string>
#include <string_view>

namespace styles {

// Every occurrence of oldText that starts on a Shift-JIS character boundary,
// taken left to right without overlap, becomes newText. Inserted text is not
// scanned again, so a newText holding oldText still ends. An empty oldText
// leaves the text as it is.
std::string ReplaceAll(std::string_view text, std::string_view oldText,
                       std::string_view newText);

} // namespace styles
