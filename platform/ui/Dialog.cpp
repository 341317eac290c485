#include "platform/ui/Dialog.h"

#include "platform/ui/ControlFactory.h"
#include "platform/ui/ControlLabels.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ControlText.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogFont.h"
#include "platform/ui/DialogWindow.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/WinApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QEventLoop>
#include <QKeySequence>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

std::string IdText(int nID) { return std::to_string(nID); }

} // namespace

CDialog::CDialog(const DialogTemplate& tmpl, CDialog* pParent)
    : m_template(tmpl), m_pParent(pParent),
      m_queue([this](UINT nMsg, WPARAM wParam, LPARAM lParam) { Dispatch(nMsg, wParam, lParam); })
{
}

CDialog::~CDialog() = default;

int CDialog::DoModal()
{
    if (m_pWindow)
        throw std::logic_error("dialog " + IdText(m_template.nID) + " is already running");
    CreateWindowAndControls();
    CheckCommandIDs();
    m_bEnded = false;
    m_nResult = -1;
    if (OnInitDialog())
        FocusFirstTabStop();
    if (!m_bEnded)
        RunModalLoop();
    OnDestroy();
    DestroyWindow();
    return m_nResult;
}

void CDialog::EndDialog(int nResult)
{
    m_bEnded = true;
    m_nResult = nResult;
    if (m_pLoop)
        m_pLoop->exit();
}

void CDialog::PostMessage(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    m_queue.Post(nMsg, wParam, lParam);
}

LRESULT CDialog::SendMessage(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == DM_SETDEFID) {
        SetDefID(static_cast<int>(wParam));
        return 1;
    }
    Dispatch(nMsg, wParam, lParam);
    return 0;
}

std::string CDialog::GetDlgItemText(int nID) const { return GetControlText(GetDlgItem(nID)); }

void CDialog::SetDlgItemText(int nID, const std::string& strText)
{
    SetControlText(GetDlgItem(nID), strText);
}

void CDialog::GotoDlgCtrl(int nID) { GetDlgItem(nID)->setFocus(Qt::OtherFocusReason); }

void CDialog::SetDefID(int nID)
{
    if (!qobject_cast<QPushButton*>(GetDlgItem(nID)))
        throw std::logic_error("default button " + IdText(nID) + " is not a push button");
    m_nDefID = nID;
    ShowDefaultFrame();
}

int CDialog::GetDefID() const { return m_nDefID.value_or(IDOK); }

void CDialog::CheckDlgButton(int nID, int nCheck)
{
    CButton button;
    button.Bind(GetDlgItem(nID), nID, GetDlgItemKind(nID));
    button.SetCheck(nCheck);
}

void CDialog::SetWindowText(const std::string& strText)
{
    GetSafeWindow()->setWindowTitle(ToScreen(strText));
}

std::string CDialog::GetWindowText() const { return FromScreen(GetSafeWindow()->windowTitle()); }

void CDialog::SetIcon(const HICON& hIcon, bool) { GetSafeWindow()->setWindowIcon(hIcon); }

CMenu* CDialog::GetSystemMenu() { return &m_systemMenu; }

void CDialog::LoadAccelTable(std::span<const Accelerator> table)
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

QWidget* CDialog::GetSafeHwnd() const { return m_pWindow.get(); }

QWidget* CDialog::GetDlgItem(int nID) const
{
    auto it = m_controls.find(nID);
    if (it == m_controls.end())
        throw std::logic_error("dialog " + IdText(m_template.nID) + " has no running control " +
                               IdText(nID));
    return it->second;
}

CtlKind CDialog::GetDlgItemKind(int nID) const
{
    for (const ControlRow& row : m_template.rows) {
        if (row.nID == nID && nID != IDC_STATIC)
            return row.kind;
    }
    throw std::logic_error("dialog " + IdText(m_template.nID) + " has no control " + IdText(nID));
}

CDialog* CDialog::FromHandle(const QWidget* pWindow)
{
    auto* p = dynamic_cast<const DialogWindow*>(pWindow);
    return p ? &p->Dialog() : nullptr;
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::PreTranslateMessage(MSG*) { return false; }

void CDialog::OnDestroy() {}

void CDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnSysCommand(UINT nID, LPARAM)
{
    if ((nID & 0xFFF0) == SC_CLOSE)
        Command(IDCANCEL);
}

void CDialog::MapCommand(int nID, CommandHandler handler) { m_commands[nID] = std::move(handler); }

void CDialog::MapMessage(UINT nMsg, MessageHandler handler) { m_messages[nMsg] = std::move(handler); }

void CDialog::SwallowKey(WPARAM nVirtualKey) { m_swallowedKeys.push_back(nVirtualKey); }

QWidget* CDialog::GetSafeWindow() const
{
    if (!m_pWindow)
        throw std::logic_error("dialog " + IdText(m_template.nID) + " has no window now");
    return m_pWindow.get();
}

// The running part of CDialog: building the window from the template, the
// modal loop, and the paths of keys, commands and posted messages.
namespace {

std::vector<CDialog*>& Running()
{
    static std::vector<CDialog*> running;
    return running;
}

Qt::WindowFlags FlagsOf(const DialogTemplate& tmpl, bool bOwned)
{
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
    NameAfterLabels(m_template.rows, rowWidgets);
    QObject::connect(qApp, &QApplication::focusChanged, m_pWindow.get(), [this] { ShowDefaultFrame(); });
}

void CDialog::AddControl(const ControlRow& row, QWidget* pWidget, QButtonGroup*& pRadioGroup)
{
    if (row.nID != IDC_STATIC && !m_controls.emplace(row.nID, pWidget).second)
        throw std::logic_error("dialog " + std::to_string(m_template.nID) + " has control " +
                               std::to_string(row.nID) + " twice");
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
    for (const auto& [nID, handler] : m_commands) {
        if (nID != IDOK && nID != IDCANCEL && !m_controls.count(nID))
            throw std::logic_error("dialog " + std::to_string(m_template.nID) +
                                   " maps a command to missing control " + std::to_string(nID));
    }
}

void CDialog::FocusFirstTabStop()
{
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
    m_pLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_pLoop = nullptr;
    std::erase(Running(), this);
}

void CDialog::DestroyWindow()
{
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
    auto it = m_messages.find(nMsg);
    if (m_pWindow && it != m_messages.end()) {
        MessageHandler handler = it->second;
        handler(wParam, lParam);
    }
}

bool CDialog::FilterKey(QWidget* pTarget, bool bPress, int nKey, Qt::KeyboardModifiers modifiers)
{
    MSG msg{bPress ? WM_KEYDOWN : WM_KEYUP, VirtualKey(nKey), 0};
    if (bPress && std::ranges::find(m_swallowedKeys, msg.wParam) != m_swallowedKeys.end())
        return true;
    if (PreTranslateMessage(&msg))
        return true;
    if (!bPress)
        return false;
    bool bAlone = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (bAlone && TranslateAccelerator(msg.wParam))
        return true;
    if (nKey == Qt::Key_Escape) {
        Command(IDCANCEL);
        return true;
    }
    if (nKey != Qt::Key_Return && nKey != Qt::Key_Enter)
        return false;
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
    if (it == m_controls.end() || it->second->isEnabled())
        Command(nID);
}

// Windows draws the frame on the button Enter would press: the focused push
// button, or else the default one.
void CDialog::ShowDefaultFrame()
{
    if (!m_pWindow)
        return; // the focus moves while the window goes
    auto* pFocused = qobject_cast<QPushButton*>(m_pWindow->focusWidget());
    for (const auto& [nID, pWidget] : m_controls) {
        if (auto* pButton = qobject_cast<QPushButton*>(pWidget))
            pButton->setDefault(pFocused ? pButton == pFocused : nID == GetDefID());
    }
}

// The system menu of a running CDialog: the context menu that offers it, the
// keys that reach its items, and the tooltip that tells of both.
namespace {

// "Kovalt のﾊﾞｰｼﾞｮﾝ情報(&A)..." reads "Kovalt のﾊﾞｰｼﾞｮﾝ情報" in a sentence.
QString PlainItemText(const std::string& strItem)
{
    QString text = ToScreen(strItem);
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text.trimmed();
}

} // namespace

bool CDialog::TranslateAccelerator(WPARAM nVirtualKey)
{
    for (const Accelerator& accel : m_accelerators) {
        if (accel.nVirtualKey != nVirtualKey)
            continue;
        const auto& items = m_systemMenu.GetItems();
        bool bSystem = std::any_of(items.begin(), items.end(), [&](const CMenu::Item& item) {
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

int CDialog::AcceleratorKeyOf(UINT nCommand) const
{
    for (const Accelerator& accel : m_accelerators) {
        if (accel.nCommand == nCommand)
            return QtKey(accel.nVirtualKey);
    }
    return 0;
}

void CDialog::ShowSystemMenu(const QPoint& globalPos)
{
    QMenu menu(m_pWindow.get());
    menu.addAction(QString::fromUtf8("閉じる(&C)"))->setData(SC_CLOSE);
    for (const CMenu::Item& item : m_systemMenu.GetItems()) {
        if (item.bSeparator) {
            menu.addSeparator();
            continue;
        }
        QAction* pAction = menu.addAction(ToScreen(item.strText));
        pAction->setData(item.nID);
        if (int nKey = AcceleratorKeyOf(item.nID))
            pAction->setShortcut(QKeySequence(nKey));
    }
    if (QAction* pChosen = menu.exec(globalPos))
        OnSysCommand(pChosen->data().toUInt(), 0);
}

// Nothing on screen shows that the background has a menu: the tooltip says
// so, and names the keys that reach its items without it.
QString CDialog::MenuHint() const
{
    QString hint = QString::fromUtf8("右クリックでメニューを表示します");
    for (const CMenu::Item& item : m_systemMenu.GetItems()) {
        int nKey = item.bSeparator ? 0 : AcceleratorKeyOf(item.nID);
        if (nKey)
            hint += QStringLiteral("\n%1: %2").arg(QKeySequence(nKey).toString(QKeySequence::NativeText),
                                                   PlainItemText(item.strText));
    }
    return hint;
}
