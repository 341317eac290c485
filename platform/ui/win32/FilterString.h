#pragma once
// The file dialog's filter as the common dialogs take it.
#include <string>
#include <string_view>

/// The lpstrFilter of OPENFILENAMEW for a filter in "text|pattern|"
/// notation (FileFilter.h): each display text and its patterns (";"
/// between them) as strings ended by a null, and one more null at the end.
std::wstring FilterString(std::string_view filter);
