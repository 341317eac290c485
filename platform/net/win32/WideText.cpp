/*
 * Chains two conversions in each direction: the cp932 functions go between CP932 and UTF-8, the
 * Windows calls between UTF-8 and UTF-16. Each Windows conversion runs twice, first to measure and
 * then to fill a string of exactly that size.
 */
#include "platform/net/win32/WideText.h"

#include "protocol/Cp932.h"

#include <windows.h>

namespace {

// A lone surrogate comes out as U+FFFD, which CP932 turns into one "?".
std::string Utf8FromWide(std::wstring_view text)
{
    // The Windows call treats a length of 0 as an error, so empty text is answered before it.
    if (text.empty())
        return {};
    const int nChars = static_cast<int>(text.size());
    const int nBytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), nChars, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(nBytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), nChars, utf8.data(), nBytes, nullptr, nullptr);
    return utf8;
}

} // namespace

std::wstring WideFromUtf8(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int nBytes = static_cast<int>(utf8.size());
    const int nChars = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), nBytes, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(nChars), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), nBytes, text.data(), nChars);
    return text;
}

std::wstring WideFromCp932(std::string_view bytes) { return WideFromUtf8(cp932::ToUtf8(bytes)); }

std::string Cp932FromWide(std::wstring_view text) { return cp932::FromUtf8(Utf8FromWide(text)); }
