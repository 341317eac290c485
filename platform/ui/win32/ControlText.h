#pragma once
// The text of any control, as CP932 bytes.
#include "platform/ui/win32/Windows.h"

#include <string>
#include <string_view>

/// Edit, static, button or frame text ("\r\n" line ends in multi-line
/// edits); a list box has no text of its own: empty.
std::string GetControlText(HWND hControl);
/// Sets it as the program; an edit's change is notified (EditChanges.h).
void SetControlText(HWND hControl, std::string_view sjis);

/// True when the window is of that window class (case as Windows ignores it).
bool IsClass(HWND hWnd, const wchar_t* pszClass);
