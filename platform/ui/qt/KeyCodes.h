#pragma once
// Qt key codes as the virtual-key codes the dialogs' keys are written
// against.
#include "platform/net/WinTypes.h"
#include "platform/ui/Keys.h"

/// The virtual-key code of a Qt key, or 0 for a key without one.
WPARAM VirtualKey(int nQtKey);

/// The Qt key of a virtual-key code (letters, digits, F1 to F24), or 0.
int QtKey(WPARAM nVirtualKey);
