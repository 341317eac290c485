#pragma once
// A dialog's controls by ID, as data exchange reaches them (DataExchange.h);
// CDialog is the one that has them.
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Handles.h"

#include <string>

class IDialogItems {
public:
    /// The window of a control; an unknown ID or a dialog that is not
    /// running throws std::logic_error.
    virtual HWND GetDlgItem(int nID) const = 0;
    /// The kind of a control, from the template; an unknown ID throws.
    virtual ECtlKind GetDlgItemKind(int nID) const = 0;
    /// Text of a control as CP932 bytes; multi-line edits give "\r\n" line
    /// ends. Every lookup by ID is checked: an unknown ID throws.
    virtual std::string GetDlgItemText(int nID) const = 0;
    virtual void SetDlgItemText(int nID, const std::string& strText) = 0;

protected:
    ~IDialogItems() = default;
};
