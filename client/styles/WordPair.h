#pragma once
#include <string>

namespace styles {

// One replacement: every occurrence of from becomes to. Both the fixed style
// tables and the user's dictionary are lists of these, applied in order.
struct SWordPair {
    std::string from;
    std::string to;

    bool operator==(const SWordPair&) const = default;
};

} // namespace styles
