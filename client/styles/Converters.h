#pragma once
#include "client/styles/WordPair.h"

#include <span>
#include <string>
#include <string_view>

namespace styles {

// Each converter returns a new text, so `text = ConvertJayo(text)` is safe.
// None fails and none bounds the length of its result.
std::string ConvertJayo(std::string_view text);
std::string ConvertNiigata(std::string_view text);
std::string ConvertDearimasu(std::string_view text);

// The user's pairs in order; a later pair also rewrites what an earlier one
// inserted.
std::string ConvertUserDict(std::string_view text, std::span<const SWordPair> dictionary);

// The text as it goes out under style nStyle: exactly one converter for
// styles 2 to 5, none for style 1.
std::string ConvertForStyle(int nStyle, std::string_view text,
                            std::span<const SWordPair> dictionary);

} // namespace styles
