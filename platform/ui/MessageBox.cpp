// The application's box, the same on every backend; the box itself is the
// backend's (ShowMessageBox).
#include "platform/ui/MessageBox.h"

#include "platform/ui/AppName.h"

int AfxMessageBox(const std::string& strText, UINT nType)
{
    bool bOkOnly = (nType & MB_TYPEMASK) == MB_OK;
    if (bOkOnly && (nType & MB_ICONMASK) == 0)
        nType |= MB_ICONEXCLAMATION;
    return ShowMessageBox(nullptr, strText, AfxGetAppName(), nType);
}
