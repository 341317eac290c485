#include "platform/net/win32/WideText.h"

#include <windows.h>

namespace {

constexpr UINT kCp932 = 932;

} // namespace

std::wstring WideFromCp932(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const int nBytes = static_cast<int>(bytes.size());
    const int nChars = MultiByteToWideChar(kCp932, 0, bytes.data(), nBytes, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(nChars), L'\0');
    MultiByteToWideChar(kCp932, 0, bytes.data(), nBytes, text.data(), nChars);
    return text;
}

std::string Cp932FromWide(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int nChars = static_cast<int>(text.size());
    const int nBytes = WideCharToMultiByte(kCp932, 0, text.data(), nChars, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(nBytes), '\0');
    WideCharToMultiByte(kCp932, 0, text.data(), nChars, bytes.data(), nBytes, nullptr, nullptr);
    return bytes;
}
