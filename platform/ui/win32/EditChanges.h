#pragma once
// What Windows' edits do not do as the interface promises, kept per edit
// window: a limit in CP932 bytes (EM_LIMITTEXT counts characters), and an
// EN_CHANGE for every change of the text, the program's own included
// (Windows sends none when a multi-line edit's text is set).
#include "platform/ui/win32/Windows.h"

#include <string>

/// Refuses any change by the user that takes the edit's text beyond nBytes.
void SetByteLimit(HWND hEdit, int nBytes);

/// Called on each EN_CHANGE of an edit: true when the change stands, false
/// when it went past the edit's byte limit and the text before it is back
/// (that change and its undoing are no change to notify).
bool AcceptChange(HWND hEdit);

/// Sets an edit's text as the program: it stands whatever its length, and
/// its EN_CHANGE reaches the dialog once.
void SetEditText(HWND hEdit, const std::wstring& text);

/// The text of any window.
std::wstring WindowText(HWND hWnd);

/// Drops what is kept for the edits of a dialog that goes.
void ForgetEdits(HWND hDialog);
