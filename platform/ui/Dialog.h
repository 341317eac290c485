#pragma once
// A modal dialog built from a template held as data (DialogTemplate.h).
//
// A window class derives from CDialog, passes its template to the base,
// wires its handlers with MapCommand / MapNotify, binds controls in
// DoDataExchange and overrides the hooks it needs. DoModal builds the window
// and its controls, calls OnInitDialog before the window is shown, runs a
// nested event loop until EndDialog, calls OnDestroy (however the dialog
// ended) while the controls still exist, and destroys the window.
//
// Keys: a press of a key the dialog swallows (SwallowKey) ends there. Every
// other press inside the dialog first goes to the accelerator table. Then
// Esc takes the cancel path (command kIdCancel, by default OnCancel), and
// Enter presses the focused push button, or else the default button
// (SetDefID), or else command kIdOk (by default OnOK), also from a
// multi-line edit without kEditWantReturn. The button Enter would press is
// drawn with the default frame. The close box and the system menu's close
// take the cancel path too.
//
// Each edit and list box is named for assistive technology after the label
// or group box the template puts beside or around it (detail/ControlLabels.h).
#include "platform/net/WinTypes.h"
#include "platform/ui/BoxType.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/DialogItems.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Handles.h"
#include "platform/ui/SystemMenu.h"
#include "platform/ui/detail/ControlMap.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

class CDataExchange;

/// Notification of an edit whose text changed, whoever changed it (MapNotify).
constexpr UINT kEditChanged = 0x0300;

class CDialog : public IDialogItems {
public:
    explicit CDialog(const SDialogTemplate& tmpl, CDialog* pParent = nullptr);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    /// Runs the dialog to its end; returns the code given to EndDialog, or
    /// -1 when the program was told to quit meanwhile.
    virtual int DoModal();
    /// Ends the modal run with nResult once the current handler returns.
    void EndDialog(int nResult);

    /// Text of a control as CP932 bytes; multi-line edits give "\r\n" line
    /// ends. Every lookup by ID is checked: an unknown ID throws.
    std::string GetDlgItemText(int nID) const override;
    void SetDlgItemText(int nID, const std::string& strText) override;
    /// Moves the focus to a control.
    void GotoDlgCtrl(int nID);
    void SetDefID(int nID);
    /// The default button's ID, or kIdOk when none was set.
    int GetDefID() const;
    /// Checks (kChecked) or clears a radio button; the others of its
    /// group stay as they are.
    void CheckDlgButton(int nID, int nCheck);

    /// Title bar text, CP932.
    void SetWindowText(const std::string& strText);
    std::string GetWindowText() const;
    /// Window icon; the big and the small one are one picture here.
    void SetIcon(HICON hIcon, bool bBigIcon);
    /// The items the window's context menu (right click on the dialog's
    /// background, which hints at it in a tooltip) offers after "閉じる";
    /// they reach OnSysCommand.
    CMenu* GetSystemMenu();
    /// Keys that give commands while the dialog runs: a command that is an
    /// item of the system menu reaches OnSysCommand, any other the handler
    /// of the command. The context menu shows each item's key.
    void LoadAccelTable(std::span<const SAccelerator> table);

    /// Modal box owned by this window. Without a caption it carries the
    /// program's name. Returns kIdOk, kIdYes or kIdNo.
    int MessageBox(const std::string& strText,
                   const std::optional<std::string>& strCaption = std::nullopt,
                   UINT nType = kBoxOk);

    /// Moves data between members and controls (see DataExchange.h);
    /// false when a control's text did not fit its member.
    bool UpdateData(bool bSaveAndValidate = true);

    /// The dialog's window while it runs, else null.
    HWND GetSafeHwnd() const;
    /// The window of a control; an unknown ID or a dialog that is not
    /// running throws std::logic_error.
    HWND GetDlgItem(int nID) const override;
    /// The kind of a control, from the template; an unknown ID throws.
    ECtlKind GetDlgItemKind(int nID) const override;
    /// The dialog whose window this is, or null.
    static CDialog* FromHandle(HWND hWnd);
    const SDialogTemplate& GetTemplate() const { return m_template; }

protected:
    /// Called before the window is shown. The base binds the controls
    /// (UpdateData(false)). Return true to put the focus on the first tab stop.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    /// The window is going away; its controls are still there.
    virtual void OnDestroy();
    /// Takes the data back (UpdateData(true)) and ends with kIdOk.
    virtual void OnOK();
    virtual void OnCancel();
    /// System commands; the base closes the window on kSysCommandClose.
    virtual void OnSysCommand(UINT nID, LPARAM lParam);

    using CommandHandler = std::function<void()>;
    /// Runs the handler when the control nID is clicked (or when Enter,
    /// Esc or the close box send kIdOk / kIdCancel).
    void MapCommand(int nID, CommandHandler handler);
    template <class T>
    void MapCommand(int nID, void (T::*pfn)())
    {
        MapCommand(nID, [this, pfn] { (static_cast<T*>(this)->*pfn)(); });
    }
    /// Runs the handler when the control nID sends the notification nCode
    /// (kEditChanged), while the dialog runs.
    void MapNotify(int nID, UINT nCode, CommandHandler handler);
    /// Key-downs of nVirtualKey do nothing in this dialog: they are dropped
    /// before the accelerators, so Esc takes no cancel path and Enter
    /// presses no button.
    void SwallowKey(WPARAM nVirtualKey);

public:
    /// The window system's part of a dialog, defined by the backend
    /// (platform/ui/<backend>/); opaque everywhere else.
    struct Impl;

private:
    // What the backend provides besides Impl.
    void CreateWindowAndControls();
    void RunModalLoop();
    void QuitModalLoop();
    void DestroyWindow();
    /// Draws the default frame on the button Enter would press.
    void ShowDefaultFrame();

    // The paths every backend shares (platform/ui/Dialog.cpp).
    enum class EKeyRoute { Handled, PassOn, Enter };
    /// Where a key goes before the focused control sees it: swallowed, an
    /// accelerator (bAlone: no Shift, Ctrl or Alt), Esc to the cancel path;
    /// Enter is left to PressEnter.
    EKeyRoute RouteKey(bool bPress, WPARAM nVirtualKey, bool bAlone);
    struct SKeyModifiers {
        bool bShift = false;
        bool bCtrl = false;
        bool bAlt = false;
    };
    /// A key the backend saw on its way to the focused control hFocus:
    /// RouteKey, then the Enter rule. False: the control takes the key.
    bool HandleKey(HWND hFocus, bool bPress, WPARAM nVirtualKey, SKeyModifiers modifiers);
    bool PressEnter(HWND hFocus, bool bCtrl);
    /// The focused push button, or else the default button.
    int ButtonEnterPresses(HWND hFocus) const;
    void SetTemplateDefault();
    bool TranslateAccelerator(WPARAM nVirtualKey);
    /// The key of a command's accelerator, or 0.
    WPARAM AcceleratorKeyOf(UINT nCommand) const;
    HWND GetSafeWindow() const;
    void CheckCommandIDs() const;
    void FocusFirstTabStop();
    void Command(int nID);
    void Notify(int nID, UINT nCode);
    static void EndAllForQuit();

    const SDialogTemplate& m_template;
    CDialog* m_pParent;
    // Deleted by the backend, where Impl is complete.
    struct ImplDeleter {
        void operator()(Impl* pImpl) const;
    };
    std::unique_ptr<Impl, ImplDeleter> m_pImpl;
    CControlMap m_controls{m_template.nID};
    std::map<int, CommandHandler> m_commands;
    std::map<std::pair<int, UINT>, CommandHandler> m_notifications;
    CMenu m_systemMenu;
    std::vector<SAccelerator> m_accelerators;
    std::vector<WPARAM> m_swallowedKeys;
    std::optional<int> m_nDefID;
    bool m_bEnded = false;
    int m_nResult = -1;

    friend void AfxPostQuitMessage(int);
};
