#pragma once
// Members that stand for a dialog's controls, bound by ID in
// DoDataExchange (DDX_Control). They hold no widget of their own: each call
// reaches the control of the running dialog, and a call on a member that is
// not bound, or whose dialog has ended, throws std::logic_error.
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Handles.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

class CWndControl {
public:
    CWndControl();
    virtual ~CWndControl();
    CWndControl(const CWndControl&) = delete;
    CWndControl& operator=(const CWndControl&) = delete;

    /// Text as CP932 bytes (multi-line edits: "\r\n" line ends).
    std::string GetWindowText() const;
    void SetWindowText(const std::string& strText);
    void SetFocus();
    /// Asks for the user's attention while the window the control is in is
    /// not the active one: its task bar entry flashes until the user comes
    /// to it. An active window is left as it is.
    void FlashUntilActive();

    /// Binds the member to a control of a running dialog (CDialog::GetDlgItem);
    /// the control's kind must fit.
    void Bind(HWND hWnd, int nID, ECtlKind kind);

protected:
    /// True when a control of this kind may stand behind the member.
    virtual bool Accepts(ECtlKind kind) const = 0;
    /// The bound control; throws when there is none, or no more.
    HWND Handle() const;

private:
    /// The backend's hold on the bound control, which notices its end:
    /// Held gives null once the control is gone, or before any Hold.
    struct Impl;
    void Hold(HWND hWnd);
    HWND Held() const;

    std::unique_ptr<Impl> m_pImpl;
    int m_nID = 0;
};

class CEdit : public CWndControl {
public:
    /// Selects from nStart to nEnd (-1: the end). nStart -1 drops the
    /// selection and leaves the caret where it is.
    void SetSel(int nStart, int nEnd);
    /// Scrolls the caret into view.
    void ScrollCaret();
    /// Refuses typing beyond nBytes CP932 bytes (single-line edits).
    void LimitText(int nBytes);
    /// Adds CP932 text ("\r\n" line ends) at the end of a multi-line edit
    /// as one change, and scrolls once: the caret at the end, nothing
    /// selected, the end in view.
    void AppendText(std::string_view sjis);

protected:
    bool Accepts(ECtlKind kind) const override { return kind == ECtlKind::Edit; }
};

class CListBox : public CWndControl {
public:
    /// Appends a line (no sorting); returns its index.
    int AddString(const std::string& strItem);
    int GetCount() const;
    std::string GetText(int nIndex) const;
    /// The selected line, or -1 when none is.
    int GetCurSel() const;
    /// Selects a line; -1 selects none.
    void SetCurSel(int nIndex);
    /// Tab stops in dialog units from the list's left edge, rising; false
    /// unless the list was made with kListUseTabStops.
    bool SetTabStops(std::span<const int> stops);

protected:
    bool Accepts(ECtlKind kind) const override { return kind == ECtlKind::ListBox; }
};

/// Push buttons and radio buttons.
constexpr int kUnchecked = 0;
constexpr int kChecked = 1;

class CButton : public CWndControl {
public:
    int GetCheck() const;
    void SetCheck(int nCheck);

protected:
    bool Accepts(ECtlKind kind) const override
    {
        return kind == ECtlKind::PushButton || kind == ECtlKind::RadioButton;
    }
};

class CStatic : public CWndControl {
protected:
    bool Accepts(ECtlKind kind) const override
    {
        return kind == ECtlKind::Static || kind == ECtlKind::GroupBox;
    }
};
