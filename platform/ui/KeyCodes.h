#pragma once
// Qt key codes as the virtual-key codes PreTranslateMessage is written
// against.
#include "platform/net/WinTypes.h"

/// The virtual-key code of a Qt key, or 0 for a key without one.
WPARAM VirtualKey(int nQtKey);

/// The Qt key of a virtual-key code (letters, digits, F1 to F24), or 0.
int QtKey(WPARAM nVirtualKey);

/// True for the key-down message of the given virtual key.
inline bool IsKeyDown(const MSG* pMsg, WPARAM nVirtualKey)
{
    return pMsg->message == WM_KEYDOWN && pMsg->wParam == nVirtualKey;
}
