#pragma once
// Binding of a dialog's controls to its members, called from
// DoDataExchange. With m_bSaveAndValidate false the members go to the
// controls (the base OnInitDialog does this once); with true they are read
// back.
#include <string>

class CWndControl;
class IDialogItems;

class CDataExchange {
public:
    CDataExchange(IDialogItems* pDlgWnd, bool bSaveAndValidate)
        : m_pDlgWnd(pDlgWnd), m_bSaveAndValidate(bSaveAndValidate)
    {
    }

    IDialogItems* m_pDlgWnd;
    bool m_bSaveAndValidate;
    /// Set when a text did not fit its member; UpdateData then gives false.
    bool m_bFailed = false;
};

/// Binds a control member (CEdit, CListBox, CButton, CStatic) to the
/// control nIDC; the control's kind must fit the member.
void DDX_Control(CDataExchange* pDX, int nIDC, CWndControl& rControl);
/// A CP932 text member.
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
/// A signed decimal member. Reading back a text that is not a number fails
/// the exchange and leaves the member as it was.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
