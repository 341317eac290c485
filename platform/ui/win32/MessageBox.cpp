#include "platform/ui/MessageBox.h"

#include "platform/ui/win32/ScreenText.h"
#include "platform/ui/win32/Windows.h"

int ShowMessageBox(HWND hOwner, const std::string& strText, const std::string& strCaption, UINT nType)
{
    HWND hBoxOwner = hOwner ? hOwner : GetActiveWindow();
    // Without an owner the box still keeps every window of the program waiting.
    UINT nStyle = nType | (hBoxOwner ? 0 : MB_TASKMODAL);
    int nAnswer = MessageBoxW(hBoxOwner, ToScreen(strText).c_str(), ToScreen(strCaption).c_str(), nStyle);
    if (nAnswer == IDOK || nAnswer == IDYES || nAnswer == IDNO)
        return nAnswer;
    return (nType & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
}
