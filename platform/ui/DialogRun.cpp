// The running part of CDialog: building the window from the template, the
// modal loop, and the paths of keys, commands and posted messages.
#include "platform/ui/Dialog.h"

#include "platform/ui/ControlFactory.h"
#include "platform/ui/ControlLabels.h"
#include "platform/ui/DialogFont.h"
#include "platform/ui/DialogWindow.h"
#include "platform/ui/KeyCodes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Dialogs inside their modal loop, innermost last: RunModalLoop adds and removes entries, and
// EndAllForQuit walks them.
std::vector<CDialog*>& Running()
{
    static std::vector<CDialog*> running;
    return running;
}

Qt::WindowFlags FlagsOf(const DialogTemplate& tmpl, bool bOwned)
{
    // A dialog with an owner still becomes a plain window when the template asks for its own task
    // bar entry. CustomizeWindowHint drops the default title bar buttons, so the close button
    // appears only with WS_SYSMENU.
    Qt::WindowFlags flags = (bOwned && !(tmpl.style & WS_EX_APPWINDOW)) ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (tmpl.style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

bool WantsReturn(const QWidget* pFocus, const DialogTemplate& tmpl, int nID)
{
    if (!qobject_cast<const QPlainTextEdit*>(pFocus))
        return false;
    for (const ControlRow& row : tmpl.rows) {
        if (row.nID == nID)
            return (row.style & ES_WANTRETURN) != 0;
    }
    return false;
}

} // namespace

void CDialog::CreateWindowAndControls()
{
    QWidget* pOwner = m_pParent ? m_pParent->GetSafeHwnd() : nullptr;
    m_pWindow = std::make_unique<DialogWindow>(*this, pOwner, FlagsOf(m_template, pOwner));
    QFont font = DialogFont(m_template.font, m_template.nPointSize);
    m_pWindow->setFont(font);
    BaseUnits units = LayoutBaseUnits(font);
    PixelRect size = MapDialogRect(units, 0, 0, m_template.cx, m_template.cy);
    m_pWindow->setFixedSize(size.w, size.h);
    m_pWindow->setWindowTitle(QString::fromUtf8(m_template.caption));
    // Menu items and the default button belong to one run. They are cleared before the rows are
    // built, because AddControl sets the default again and a second DoModal would otherwise append
    // to the old menu.
    m_systemMenu.RemoveAll();
    m_nDefID.reset();
    QButtonGroup* pRadioGroup = nullptr;
    QWidget* pPreviousTabStop = nullptr;
    std::vector<QWidget*> rowWidgets;
    for (const ControlRow& row : m_template.rows) {
        QWidget* pWidget = CreateControl(row, m_pWindow.get(), units);
        AddControl(row, pWidget, pRadioGroup);
        rowWidgets.push_back(pWidget);
        if (row.style & WS_TABSTOP) {
            if (pPreviousTabStop)
                QWidget::setTabOrder(pPreviousTabStop, pWidget);
            pPreviousTabStop = pWidget;
        }
    }
    // rowWidgets has one entry per row, statics included, so both lists share their indexes.
    NameAfterLabels(m_template.rows, rowWidgets);
    // The window is the connection's context object, so the connection to the longer-lived qApp
    // ends with it.
    QObject::connect(qApp, &QApplication::focusChanged, m_pWindow.get(), [this] { ShowDefaultFrame(); });
}

void CDialog::AddControl(const ControlRow& row, QWidget* pWidget, QButtonGroup*& pRadioGroup)
{
    // Statics share one ID and stay out of the map; any other ID must be unique, since lookups and
    // handlers go by it.
    if (row.nID != IDC_STATIC && !m_controls.emplace(row.nID, pWidget).second)
        throw std::logic_error("dialog " + std::to_string(m_template.nID) + " has control " +
                               std::to_string(row.nID) + " twice");
    // The group is closed before the radio button below is added, so a button with WS_GROUP opens
    // its own group. Radio rows A (WS_GROUP), B, C (WS_GROUP), D give the groups A, B and C, D.
    if (row.style & WS_GROUP)
        pRadioGroup = nullptr;
    int nID = row.nID;
    if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
        QObject::connect(pButton, &QAbstractButton::clicked, m_pWindow.get(), [this, nID] { Command(nID); });
    if (row.kind == CtlKind::RadioButton) {
        // One exclusive group per run of radio buttons; none is checked at start.
        if (!pRadioGroup)
            pRadioGroup = new QButtonGroup(m_pWindow.get());
        pRadioGroup->addButton(static_cast<QAbstractButton*>(pWidget));
    }
    if (row.style & BS_DEFPUSHBUTTON)
        SetDefID(nID);
}

void CDialog::CheckCommandIDs() const
{
    // IDOK and IDCANCEL need no control, because Enter and Esc send them even when no such button
    // exists.
    for (const auto& [nID, handler] : m_commands) {
        if (nID != IDOK && nID != IDCANCEL && !m_controls.count(nID))
            throw std::logic_error("dialog " + std::to_string(m_template.nID) +
                                   " maps a command to missing control " + std::to_string(nID));
    }
}

void CDialog::FocusFirstTabStop()
{
    // Disabled, hidden and IDC_STATIC rows are passed over; if no row qualifies, the focus stays
    // where it is.
    for (const ControlRow& row : m_template.rows) {
        bool bUsable = !(row.style & (WS_DISABLED | CTL_HIDDEN));
        if ((row.style & WS_TABSTOP) && bUsable && row.nID != IDC_STATIC) {
            GotoDlgCtrl(row.nID);
            return;
        }
    }
}

void CDialog::RunModalLoop()
{
    Running().push_back(this);
    m_pWindow->setWindowModality(Qt::ApplicationModal);
    m_pWindow->show();
    m_pWindow->activateWindow();
    QEventLoop loop;
    // m_pLoop points to a local object, so it is valid only during exec and is cleared before loop
    // goes out of scope.
    m_pLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_pLoop = nullptr;
    std::erase(Running(), this);
}

void CDialog::DestroyWindow()
{
    // Pending messages and the control map go first, so neither outlives the widgets. reset()
    // nulls m_pWindow before it deletes the window, and ShowDefaultFrame relies on that when the
    // focus moves during deletion.
    m_queue.Discard();
    m_controls.clear();
    m_pWindow.reset();
}

void CDialog::EndAllForQuit()
{
    for (CDialog* pDlg : Running())
        pDlg->EndDialog(-1);
}

void CDialog::Command(int nID)
{
    // A mapped handler replaces OnOK or OnCancel; an ID with neither is ignored.
    auto it = m_commands.find(nID);
    if (it != m_commands.end()) {
        CommandHandler handler = it->second; // the handler may remap itself
        handler();
    } else if (nID == IDOK) {
        OnOK();
    } else if (nID == IDCANCEL) {
        OnCancel();
    }
}

void CDialog::Dispatch(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // A message that arrives without a window or a handler is dropped. The handler is copied for
    // the same reason as in Command.
    auto it = m_messages.find(nMsg);
    if (m_pWindow && it != m_messages.end()) {
        MessageHandler handler = it->second;
        handler(wParam, lParam);
    }
}

bool CDialog::FilterKey(QWidget* pTarget, bool bPress, int nKey, Qt::KeyboardModifiers modifiers)
{
    // True means the focused control never sees the key. The order matters: swallowed presses end
    // before PreTranslateMessage, which in turn comes before accelerators, Esc and Enter. Releases
    // get no further than PreTranslateMessage.
    MSG msg{bPress ? WM_KEYDOWN : WM_KEYUP, VirtualKey(nKey), 0};
    if (bPress && std::ranges::find(m_swallowedKeys, msg.wParam) != m_swallowedKeys.end())
        return true;
    if (PreTranslateMessage(&msg))
        return true;
    if (!bPress)
        return false;
    // Other modifier bits, such as the keypad's, do not count, so a keypad key can still be an
    // accelerator.
    bool bAlone = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (bAlone && TranslateAccelerator(msg.wParam))
        return true;
    // Unlike accelerators, Esc cancels even with Shift, Ctrl or Alt held.
    if (nKey == Qt::Key_Escape) {
        Command(IDCANCEL);
        return true;
    }
    if (nKey != Qt::Key_Return && nKey != Qt::Key_Enter)
        return false;
    // Stays -1 when the focused widget is not in the control map.
    int nFocusID = -1;
    for (const auto& [nID, pWidget] : m_controls) {
        if (pWidget == pTarget)
            nFocusID = nID;
    }
    if (WantsReturn(pTarget, m_template, nFocusID))
        return false;
    PressEnter(pTarget, modifiers);
    return true;
}

void CDialog::PressEnter(QWidget* pFocus, Qt::KeyboardModifiers modifiers)
{
    // Ctrl+Enter still breaks the line in a multi-line edit.
    auto* pEdit = qobject_cast<QPlainTextEdit*>(pFocus);
    if (pEdit && (modifiers & Qt::ControlModifier)) {
        // In a read-only edit Ctrl+Enter does nothing, but it does not fall through to the default
        // button either.
        if (!pEdit->isReadOnly())
            pEdit->insertPlainText(QStringLiteral("\n"));
        return;
    }
    if (auto* pButton = qobject_cast<QPushButton*>(pFocus)) {
        pButton->click();
        return;
    }
    int nID = GetDefID();
    auto it = m_controls.find(nID);
    // A disabled default button blocks Enter. An ID without a control is still sent, so a dialog
    // without an OK button reaches OnOK.
    if (it == m_controls.end() || it->second->isEnabled())
        Command(nID);
}

// Windows draws the frame on the button Enter would press: the focused push
// button, or else the default one.
void CDialog::ShowDefaultFrame()
{
    if (!m_pWindow)
        return; // the focus moves while the window goes
    // focusWidget() remembers the window's focus child while another window is active, so the
    // frame does not jump then.
    auto* pFocused = qobject_cast<QPushButton*>(m_pWindow->focusWidget());
    for (const auto& [nID, pWidget] : m_controls) {
        if (auto* pButton = qobject_cast<QPushButton*>(pWidget))
            pButton->setDefault(pFocused ? pButton == pFocused : nID == GetDefID());
    }
}
