// The application's box, the same on every backend; the box itself is the
// backend's (ShowMessageBox).
#include "platform/ui/MessageBox.h"

#include "platform/ui/AppName.h"

int AfxMessageBox(const std::string& strText, UINT nType)
{
    bool bOkOnly = (nType & kBoxButtonsMask) == kBoxOk;
    if (bOkOnly && (nType & kBoxIconMask) == 0)
        nType |= kBoxIconExclamation;
    return ShowMessageBox(nullptr, strText, AfxGetAppName(), nType);
}
