#pragma once
// The face a dialog's text is drawn in, and the size it is laid out at.
#include "platform/ui/win32/Windows.h"

#include <string>

/// True when a font family of that name is installed.
bool IsFaceInstalled(const std::wstring& face);

/// The template's face (UTF-8) when installed; else the first installed of
/// "Yu Gothic UI", "Meiryo UI" and IPA Gothic (what Wine prefixes made by
/// scripts/build-windows carry). With none of them the template's face
/// stays, and Windows' font mapper picks a Japanese one for it.
std::wstring DialogFace(const char* pszFace);

/// The font a dialog's controls draw their text in: face at the template's
/// own point size for a screen of nDpi dots per inch. The caller deletes it.
HFONT CreateTextFont(const std::wstring& face, int nPointSize, int nDpi);

/// The dots per inch a window is shown at; the system's where Windows
/// cannot tell them per window (before Windows 10).
int DpiOf(HWND hWnd);

/// Windows gives a dialog's controls the dialog's font, scaled, when the
/// window moves to a screen of another DPI; that font is the layout's, so
/// the dialog keeps its controls' font and sets it itself.
void KeepFontOnDpiChange(HWND hControl);

/// The message a window gets when its screen's DPI changes (Windows 8.1).
inline constexpr UINT kDpiChangedMessage = 0x02E0;
