#pragma once
// Qt key codes as the key codes the dialogs are written against (Keys.h),
// and back.
#include "platform/net/WinTypes.h"
#include "platform/ui/Keys.h"

/// The dialogs' code of a Qt key, or 0 for a key without one.
WPARAM VirtualKey(int nQtKey);

/// The Qt key of one of the dialogs' codes (letters, digits, F1 to F24), or 0.
int QtKey(WPARAM nVirtualKey);
