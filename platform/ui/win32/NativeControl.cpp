// The Win32 side of the questions the shared dialog code asks of a control.
#include "platform/ui/detail/NativeControl.h"

#include "platform/ui/win32/ControlText.h"

namespace native {

std::string GetText(HWND hControl) { return GetControlText(hControl); }

void SetText(HWND hControl, std::string_view sjis) { SetControlText(hControl, sjis); }

// Through the dialog manager, which then knows the focus and the default frame.
void Focus(HWND hControl)
{
    SendMessageW(GetParent(hControl), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hControl), TRUE);
}

bool IsEnabled(HWND hControl) { return IsWindowEnabled(hControl) != FALSE; }

void InsertLineBreak(HWND hEdit) { SendMessageW(hEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\r\n")); }

} // namespace native
