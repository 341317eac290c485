/*
 * Hands each conversion to the shared wide-text functions, reading a null template literal as
 * empty text.
 */
#include "platform/ui/win32/ScreenText.h"

#include "platform/net/win32/WideText.h"

std::wstring ToScreen(std::string_view sjis) { return WideFromCp932(sjis); }

std::string FromScreen(std::wstring_view screen) { return Cp932FromWide(screen); }

std::wstring FromTemplate(const char* pszUtf8) { return WideFromUtf8(pszUtf8 ? pszUtf8 : ""); }
