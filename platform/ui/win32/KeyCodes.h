#pragma once
// Windows' virtual keys as the key codes the dialogs are written against
// (Keys.h), and back.
#include "platform/ui/Keys.h"
#include "platform/ui/win32/Windows.h"

/// The dialogs' code of a virtual key, or 0 for a key they have none for.
WPARAM KeyOf(WPARAM nVirtualKey);

/// The virtual key of one of the dialogs' key codes, or 0.
WPARAM VirtualKeyOf(WPARAM nKey);
