#pragma once
// A dialog template held as data (DialogTemplate.h) turned into the
// in-memory DLGTEMPLATEEX that CreateDialogIndirectParamW builds a window
// from: positions and sizes stay the template's dialog units, which the
// dialog manager maps through the font's base units.
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/win32/Windows.h"

#include <string>
#include <vector>

/// The Windows styles of a row's control, WS_CHILD and WS_VISIBLE included.
DWORD ControlStyleOf(const SControlRow& row);

/// The atom of the predefined window class of a control kind.
WORD ClassAtomOf(ECtlKind kind);

/// The Windows styles of the dialog window, DS_SETFONT included, and its
/// extended styles.
DWORD DialogStyleOf(const SDialogTemplate& tmpl);
DWORD DialogExStyleOf(const SDialogTemplate& tmpl);

/// The DLGTEMPLATEEX of a template, laid out in face at its layout point
/// size; WORDs, so the buffer is aligned as Windows requires.
std::vector<WORD> BuildDialogTemplate(const SDialogTemplate& tmpl, const std::wstring& face);
