// The part of CDialog every backend shares: the modal run's order, the
// handlers' maps, data exchange, and the paths of commands and keys. The window itself is the backend's (platform/ui/<backend>/Dialog.cpp).
#include "platform/ui/Dialog.h"

#include "platform/ui/AppName.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/detail/NativeControl.h"

#include <algorithm>
#include <stdexcept>

namespace {

std::string IdText(int nID) { return std::to_string(nID); }

// The dialogs now in their modal loops, innermost last; DoModal adds and removes them.
std::vector<CDialog*>& Running()
{
    static std::vector<CDialog*> running;
    return running;
}

const SControlRow* RowOf(const SDialogTemplate& tmpl, int nID)
{
    // IDC_STATIC names no particular row, so looking it up finds none.
    if (nID == IDC_STATIC)
        return nullptr;
    auto it = std::ranges::find(tmpl.rows, nID, &SControlRow::nID);
    return it != tmpl.rows.end() ? &*it : nullptr;
}

} // namespace

CDialog::CDialog(const SDialogTemplate& tmpl, CDialog* pParent)
    : m_template(tmpl), m_pParent(pParent)
{
}

CDialog::~CDialog() = default;

int CDialog::DoModal()
{
    if (GetSafeHwnd())
        throw std::logic_error("dialog " + IdText(m_template.nID) + " is already running");
    // The same object may run again, so the last run's menu items and default button are dropped.
    // Mapped handlers, accelerators and swallowed keys stay.
    m_systemMenu.RemoveAll();
    m_nDefID.reset();
    CreateWindowAndControls();
    SetTemplateDefault();
    CheckCommandIDs();
    // Reset before OnInitDialog, which may itself call EndDialog. The loop is then skipped, yet
    // the clean-up still runs and that result is returned.
    m_bEnded = false;
    m_nResult = -1;
    // An override that has placed the focus itself returns false to keep it there.
    if (OnInitDialog())
        FocusFirstTabStop();
    if (!m_bEnded) {
        Running().push_back(this);
        RunModalLoop();
        std::erase(Running(), this);
    }
    // Runs before DestroyWindow, so an override still finds the controls.
    OnDestroy();
    DestroyWindow();
    return m_nResult;
}

// Only records the result and stops the loop; the window goes when DoModal carries on. A second
// call before that replaces the result.
void CDialog::EndDialog(int nResult)
{
    m_bEnded = true;
    m_nResult = nResult;
    QuitModalLoop();
}

void CDialog::SetDefID(int nID)
{
    GetDlgItem(nID);
    if (GetDlgItemKind(nID) != ECtlKind::PushButton)
        throw std::logic_error("default button " + IdText(nID) + " is not a push button");
    m_nDefID = nID;
    ShowDefaultFrame();
}

int CDialog::GetDefID() const { return m_nDefID.value_or(kIdOk); }

void CDialog::SetTemplateDefault()
{
    // There is no break, so the last marked row wins, and a marked row that is not a push button
    // throws.
    for (const SControlRow& row : m_template.rows) {
        if (row.style & kButtonDefault)
            SetDefID(row.nID);
    }
}

void CDialog::CheckDlgButton(int nID, int nCheck)
{
    // A passing CButton borrows Bind's kind check: an ID that belongs to an edit, say, throws.
    CButton button;
    button.Bind(GetDlgItem(nID), nID, GetDlgItemKind(nID));
    button.SetCheck(nCheck);
}

CMenu* CDialog::GetSystemMenu() { return &m_systemMenu; }

void CDialog::LoadAccelTable(std::span<const SAccelerator> table)
{
    m_accelerators.assign(table.begin(), table.end());
}

int CDialog::MessageBox(const std::string& strText, const std::optional<std::string>& strCaption,
                        UINT nType)
{
    return ShowMessageBox(GetSafeWindow(), strText, strCaption.value_or(AfxGetAppName()), nType);
}

bool CDialog::UpdateData(bool bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

std::string CDialog::GetDlgItemText(int nID) const { return native::GetText(GetDlgItem(nID)); }

void CDialog::SetDlgItemText(int nID, const std::string& strText) { native::SetText(GetDlgItem(nID), strText); }

void CDialog::GotoDlgCtrl(int nID) { native::Focus(GetDlgItem(nID)); }

HWND CDialog::GetDlgItem(int nID) const { return m_controls.Get(nID); }

ECtlKind CDialog::GetDlgItemKind(int nID) const
{
    if (const SControlRow* pRow = RowOf(m_template, nID))
        return pRow->kind;
    throw std::logic_error("dialog " + IdText(m_template.nID) + " has no control " + IdText(nID));
}

bool CDialog::OnInitDialog()
{
    // This first exchange also binds the DDX_Control members, so an override must call the base
    // before using them.
    UpdateData(false);
    return true;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnDestroy() {}

void CDialog::OnOK()
{
    // A text that does not fit its member keeps the dialog open; no message is shown here.
    if (UpdateData(true))
        EndDialog(kIdOk);
}

void CDialog::OnCancel() { EndDialog(kIdCancel); }

void CDialog::OnSysCommand(UINT nID, LPARAM)
{
    // The low four bits are masked off before comparing. Closing goes through Command, so a
    // handler mapped to kIdCancel sees it as well.
    if ((nID & 0xFFF0) == kSysCommandClose)
        Command(kIdCancel);
}

void CDialog::MapCommand(int nID, CommandHandler handler) { m_commands[nID] = std::move(handler); }

void CDialog::MapNotify(int nID, UINT nCode, CommandHandler handler)
{
    m_notifications[{nID, nCode}] = std::move(handler);
}

void CDialog::SwallowKey(WPARAM nVirtualKey) { m_swallowedKeys.push_back(nVirtualKey); }

HWND CDialog::GetSafeWindow() const
{
    if (!GetSafeHwnd())
        throw std::logic_error("dialog " + IdText(m_template.nID) + " has no window now");
    return GetSafeHwnd();
}

void CDialog::CheckCommandIDs() const
{
    auto isControl = [this](int nID) {
        return std::ranges::any_of(m_template.rows, [nID](const SControlRow& row) { return row.nID == nID; });
    };
    for (const auto& [nID, handler] : m_commands) {
        // OK and cancel need no control, since Enter, Escape and closing reach them without one.
        // The check precedes OnInitDialog, so commands mapped there are not covered.
        if (nID != kIdOk && nID != kIdCancel && (nID == IDC_STATIC || !isControl(nID)))
            throw std::logic_error("dialog " + IdText(m_template.nID) + " maps a command to missing control " +
                                   IdText(nID));
    }
}

void CDialog::FocusFirstTabStop()
{
    // Takes the first usable row in template order; if there is none, the focus stays where it
    // was.
    for (const SControlRow& row : m_template.rows) {
        bool bUsable = !(row.style & (kCtlDisabled | kCtlHidden));
        if ((row.style & kCtlTabStop) && bUsable && row.nID != IDC_STATIC) {
            GotoDlgCtrl(row.nID);
            return;
        }
    }
}

void CDialog::EndAllForQuit()
{
    // EndDialog leaves the list alone, so the iteration holds; each DoModal removes its own entry
    // after its loop.
    for (CDialog* pDlg : Running())
        pDlg->EndDialog(-1);
}

void CDialog::Command(int nID)
{
    auto it = m_commands.find(nID);
    // A mapped handler replaces OnOK or OnCancel altogether. Other IDs without a handler are
    // ignored.
    if (it != m_commands.end()) {
        CommandHandler handler = it->second; // the handler may remap itself
        handler();
    } else if (nID == kIdOk) {
        OnOK();
    } else if (nID == kIdCancel) {
        OnCancel();
    }
}

void CDialog::Notify(int nID, UINT nCode)
{
    auto it = m_notifications.find({nID, nCode});
    // Notifications that come while there is no window are dropped. The handler is copied, as in
    // Command, so that remapping cannot destroy it while it runs.
    if (GetSafeHwnd() && it != m_notifications.end()) {
        CommandHandler handler = it->second;
        handler();
    }
}

CDialog::EKeyRoute CDialog::RouteKey(bool bPress, WPARAM nVirtualKey, bool bAlone)
{
    // Swallowed keys come first, whatever the modifiers, and so beat accelerators, Escape and
    // Enter. Releases are passed on.
    if (bPress && std::ranges::find(m_swallowedKeys, nVirtualKey) != m_swallowedKeys.end())
        return EKeyRoute::Handled;
    if (!bPress)
        return EKeyRoute::PassOn;
    // Accelerators need the key alone, but Escape below does not: Shift+Escape skips the table and
    // still cancels.
    if (bAlone && TranslateAccelerator(nVirtualKey))
        return EKeyRoute::Handled;
    if (nVirtualKey == kKeyEscape) {
        Command(kIdCancel);
        return EKeyRoute::Handled;
    }
    return nVirtualKey == kKeyReturn ? EKeyRoute::Enter : EKeyRoute::PassOn;
}

bool CDialog::HandleKey(HWND hFocus, bool bPress, WPARAM nVirtualKey, SKeyModifiers modifiers)
{
    bool bAlone = !modifiers.bShift && !modifiers.bCtrl && !modifiers.bAlt;
    EKeyRoute route = RouteKey(bPress, nVirtualKey, bAlone);
    if (route != EKeyRoute::Enter)
        return route == EKeyRoute::Handled;
    return PressEnter(hFocus, modifiers.bCtrl);
}

// Enter presses the focused push button, or else the default one if it is
// enabled, also from a multi-line edit, which keeps Enter only with
// kEditWantReturn; Ctrl+Enter breaks its line.
bool CDialog::PressEnter(HWND hFocus, bool bCtrl)
{
    const SControlRow* pRow = RowOf(m_template, m_controls.IdOf(hFocus));
    if (pRow && pRow->kind == ECtlKind::Edit && (pRow->style & kEditMultiLine)) {
        // False hands the key back to the edit, which breaks the line itself.
        if (pRow->style & kEditWantReturn)
            return false;
        if (bCtrl) {
            // In a read-only edit Ctrl+Enter changes nothing but is still consumed, so it does not
            // press the default button.
            if (!(pRow->style & kEditReadOnly))
                native::InsertLineBreak(hFocus);
            return true;
        }
    }
    int nID = ButtonEnterPresses(hFocus);
    HWND hButton = m_controls.Find(nID);
    // A disabled default button is not pressed, though Enter is consumed. An ID without a control
    // still goes to Command: in a dialog with no OK button and no other default, Enter reaches
    // OnOK.
    if (!hButton || hButton == hFocus || native::IsEnabled(hButton))
        Command(nID);
    return true;
}

int CDialog::ButtonEnterPresses(HWND hFocus) const
{
    int nFocusID = m_controls.IdOf(hFocus);
    const SControlRow* pRow = RowOf(m_template, nFocusID);
    return pRow && pRow->kind == ECtlKind::PushButton ? nFocusID : GetDefID();
}

bool CDialog::TranslateAccelerator(WPARAM nVirtualKey)
{
    for (const SAccelerator& accel : m_accelerators) {
        if (accel.nVirtualKey != nVirtualKey)
            continue;
        // A command found in the system menu goes to OnSysCommand, others to Command. The first
        // accelerator for the key decides, and the key counts as handled even if nothing is mapped
        // to its command.
        bool bSystem = std::ranges::any_of(m_systemMenu.GetItems(), [&](const CMenu::SItem& item) {
            return !item.bSeparator && item.nID == accel.nCommand;
        });
        if (bSystem)
            OnSysCommand(accel.nCommand, 0);
        else
            Command(static_cast<int>(accel.nCommand));
        return true;
    }
    return false;
}

WPARAM CDialog::AcceleratorKeyOf(UINT nCommand) const
{
    for (const SAccelerator& accel : m_accelerators) {
        if (accel.nCommand == nCommand)
            return accel.nVirtualKey;
    }
    // Zero means that no accelerator has this command; with several, the first one's key is given.
    return 0;
}
