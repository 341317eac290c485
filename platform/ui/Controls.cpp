// The part of the control members every backend shares: binding, and the
// calls any control answers through the backend's hooks.
#include "platform/ui/Controls.h"

#include "platform/ui/detail/NativeControl.h"

#include <stdexcept>
#include <string>

std::string CWndControl::GetWindowText() const { return native::GetText(Handle()); }

void CWndControl::SetWindowText(const std::string& strText) { native::SetText(Handle(), strText); }

void CWndControl::SetFocus() { native::Focus(Handle()); }

void CWndControl::Bind(HWND hWnd, int nID, ECtlKind kind)
{
    if (!Accepts(kind))
        throw std::logic_error("control " + std::to_string(nID) + " is not of the member's kind");
    Hold(hWnd);
    m_nID = nID;
}

HWND CWndControl::Handle() const
{
    if (HWND hWnd = Held())
        return hWnd;
    throw std::logic_error("control member " + std::to_string(m_nID) + " is not bound to a window");
}
