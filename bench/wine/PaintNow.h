#pragma once
#include "platform/ui/Handles.h"

/// Paints what is invalid in the window before returning (UpdateWindow).
void PaintNow(HWND hWnd);
