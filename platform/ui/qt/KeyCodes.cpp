/*
 * Translates key codes between Qt and the dialogs, with 0 for a key that has no counterpart.
 */
#include "platform/ui/qt/KeyCodes.h"

#include <Qt>

WPARAM VirtualKey(int nQtKey)
{
    switch (nQtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kKeyReturn;
    case Qt::Key_Escape:
        return kKeyEscape;
    // Qt reports Shift+Tab as Key_Backtab; the shift itself stays in the modifiers.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kKeyTab;
    case Qt::Key_Backspace:
        return kKeyBack;
    case Qt::Key_Space:
        return kKeySpace;
    default:
        break;
    }
    if (nQtKey >= Qt::Key_F1 && nQtKey <= Qt::Key_F24)
        return static_cast<WPARAM>(kKeyF1 + (nQtKey - Qt::Key_F1));
    // Letters and digits share their codes with ASCII capitals and digits.
    bool bLetter = nQtKey >= Qt::Key_A && nQtKey <= Qt::Key_Z;
    bool bDigit = nQtKey >= Qt::Key_0 && nQtKey <= Qt::Key_9;
    return bLetter || bDigit ? static_cast<WPARAM>(nQtKey) : 0;
}

int QtKey(WPARAM nVirtualKey)
{
    int nKey = static_cast<int>(nVirtualKey);
    if (nKey >= kKeyF1 && nKey < kKeyF1 + kFunctionKeys)
        return Qt::Key_F1 + (nKey - kKeyF1);
    // Accepts a code only if VirtualKey maps that number to itself: 65 is Key_A and gives 65,
    // while 1 maps to 0 and gives 0.
    return VirtualKey(nKey) == nVirtualKey ? nKey : 0;
}
