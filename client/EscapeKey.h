#pragma once
#include "WinTypes.h"

// Every client dialog swallows Esc, so that it never ends a dialog.
inline bool IsEscapeKeyDown(const MSG* pMsg)
{
    return pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE;
}
