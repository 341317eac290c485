#pragma once
// The one crossing between the programs' CP932 byte strings and the
// window system's UTF-16, by the programs' own CP932 table both ways.
// Multi-line texts keep their "\r\n": Windows' edits use them too.
#include <string>
#include <string_view>

/// CP932 bytes to window text.
std::wstring ToScreen(std::string_view sjis);

/// Window text to CP932 bytes; a character CP932 cannot hold becomes "?"
/// (no look-alike stands in for it).
std::string FromScreen(std::wstring_view text);

/// A template's UTF-8 literal to window text.
std::wstring FromTemplate(const char* pszUtf8);
