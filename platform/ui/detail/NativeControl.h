#pragma once
// What the shared dialog code asks of a control on the window system: each
// backend answers in its own folder (<backend>/NativeControl.cpp).
#include "platform/ui/Handles.h"

#include <string>
#include <string_view>

namespace native {

/// Edit, static, button or frame text as CP932 bytes ("\r\n" line ends in
/// multi-line edits); a list box has no text of its own: empty.
std::string GetText(HWND hControl);
/// Sets it as the program; an edit's change is notified as kEditChanged.
void SetText(HWND hControl, std::string_view sjis);
/// Moves the focus of the control's dialog to it.
void Focus(HWND hControl);
/// True while the control takes input.
bool IsEnabled(HWND hControl);
/// Breaks the line at the caret of a multi-line edit.
void InsertLineBreak(HWND hEdit);

} // namespace native
