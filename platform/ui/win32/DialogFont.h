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

/// The point size a dialog is laid out at: two points above its text, as on
/// Linux. The templates left their texts little room at the text's own
/// units ("名前（HN）" wrapped out of sight); the larger units give every
/// text clear space, while positions and sizes stay the template's dialog
/// units.
inline int LayoutPointSize(int nTextPointSize) { return nTextPointSize + 2; }

/// The font a dialog's controls draw their text in: face at the template's
/// own point size for this screen. The caller deletes it.
HFONT CreateTextFont(const std::wstring& face, int nPointSize);
