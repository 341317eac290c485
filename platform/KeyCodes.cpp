/*
 * Maps named keys by a table and passes letters and digits through unchanged.
 */
#include "KeyCodes.h"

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
    // Qt reports Shift+Tab as a key of its own; both become VK_TAB.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Space:
        return VK_SPACE;
    default:
        break;
    }
    // Letters and digits share their codes with ASCII capitals and digits.
    bool bLetter = nQtKey >= Qt::Key_A && nQtKey <= Qt::Key_Z;
    bool bDigit = nQtKey >= Qt::Key_0 && nQtKey <= Qt::Key_9;
    // Key_A is 0x41 and stays 0x41.
    return bLetter || bDigit ? static_cast<WPARAM>(nQtKey) : 0;
}
