#pragma once
// A list box's tab stops, kept per list window: the list turns them into
// pixels once, with the font it has then, so a new font (the screen's DPI
// changed) needs them set again.
#include "platform/ui/win32/Windows.h"

#include <vector>

/// Sets a list's stops, in quarters of its font's average width, and keeps them.
bool SetListTabStops(HWND hList, std::vector<int> quarters);

/// Sets the kept stops of a dialog's lists again, after their font changed.
void ReapplyListTabStops(HWND hDialog);

/// Drops what is kept for the lists of a dialog that goes.
void ForgetListTabStops(HWND hDialog);
