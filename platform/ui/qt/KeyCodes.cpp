#include "platform/ui/qt/KeyCodes.h"

#include <Qt>

WPARAM VirtualKey(int nQtKey)
{
    switch (nQtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Space:
        return VK_SPACE;
    default:
        break;
    }
    if (nQtKey >= Qt::Key_F1 && nQtKey <= Qt::Key_F24)
        return static_cast<WPARAM>(VK_F1 + (nQtKey - Qt::Key_F1));
    // Letters and digits share their codes with ASCII capitals and digits.
    bool bLetter = nQtKey >= Qt::Key_A && nQtKey <= Qt::Key_Z;
    bool bDigit = nQtKey >= Qt::Key_0 && nQtKey <= Qt::Key_9;
    return bLetter || bDigit ? static_cast<WPARAM>(nQtKey) : 0;
}

int QtKey(WPARAM nVirtualKey)
{
    int nKey = static_cast<int>(nVirtualKey);
    if (nKey >= VK_F1 && nKey < VK_F1 + 24)
        return Qt::Key_F1 + (nKey - VK_F1);
    return VirtualKey(nKey) == nVirtualKey ? nKey : 0;
}
