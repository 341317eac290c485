#pragma once
// The face a dialog's text is drawn in.
#include <string>

/// True when a font family of that name is installed.
bool IsFaceInstalled(const std::wstring& face);

/// The template's face (UTF-8) when installed; else the first installed of
/// "Yu Gothic UI", "Meiryo UI" and IPA Gothic (what Wine prefixes made by
/// scripts/build-windows carry). With none of them the template's face
/// stays, and Windows' font mapper picks a Japanese one for it.
std::wstring DialogFace(const char* pszFace);
