#pragma once
#include "client/styles/DictFailure.h"
#include "client/styles/WordPair.h"

#include <optional>
#include <string>

namespace styles {

// What the editor dialog does after one of its model's operations, in this
// order. An empty action means the operation did nothing.
struct SEditorAction {
    std::optional<EDictFailure> failure{};  // show its box
    std::optional<SWordPair> edits{};       // new texts of the from-word and to-word edits
    std::optional<std::string> listText{};  // new text of the list view
    bool scrollListToEnd = false;           // otherwise the list view stays at its top
    bool focusFromWord = false;

    bool operator==(const SEditorAction&) const = default;
};

} // namespace styles
