#include "platform/ui/win32/ScreenText.h"

#include "platform/ui/win32/Windows.h"

namespace {

constexpr UINT kCodePage = 932;

std::wstring Widen(UINT nCodePage, std::string_view bytes)
{
    if (bytes.empty())
        return {};
    int nSize = static_cast<int>(bytes.size());
    int nWide = MultiByteToWideChar(nCodePage, 0, bytes.data(), nSize, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(nWide), L'\0');
    MultiByteToWideChar(nCodePage, 0, bytes.data(), nSize, text.data(), nWide);
    return text;
}

// A character beyond the BMP is two UTF-16 units: one "?", not two.
std::wstring OneUnitPerCharacter(std::wstring_view text)
{
    std::wstring units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool bPair = IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() && IS_LOW_SURROGATE(text[i + 1]);
        units += bPair ? L'?' : text[i];
        i += bPair ? 1 : 0;
    }
    return units;
}

} // namespace

std::wstring ToScreen(std::string_view sjis) { return Widen(kCodePage, sjis); }

std::string FromScreen(std::wstring_view screen)
{
    std::wstring text = OneUnitPerCharacter(screen);
    if (text.empty())
        return {};
    int nSize = static_cast<int>(text.size());
    int nBytes = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, text.data(), nSize, nullptr, 0, "?",
                                     nullptr);
    std::string sjis(static_cast<std::size_t>(nBytes), '\0');
    WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, text.data(), nSize, sjis.data(), nBytes, "?", nullptr);
    return sjis;
}

std::wstring FromTemplate(const char* pszUtf8) { return Widen(CP_UTF8, pszUtf8 ? pszUtf8 : ""); }
