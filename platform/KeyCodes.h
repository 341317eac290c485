#pragma once
// Qt key codes as the virtual-key codes PreTranslateMessage is written
// against.
#include "WinTypes.h"

/// The virtual-key code of a Qt key, or 0 for a key without one.
WPARAM VirtualKey(int nQtKey);
