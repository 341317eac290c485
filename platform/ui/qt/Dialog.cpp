// The Qt side of CDialog: the window built from the template, the modal
// loop, and the paths of keys, the context menu and its tooltip.
#include "platform/ui/Dialog.h"

#include "platform/ui/detail/ControlLabels.h"
#include "platform/ui/qt/AccessibleNames.h"
#include "platform/ui/qt/ControlFactory.h"
#include "platform/ui/qt/DialogFont.h"
#include "platform/ui/qt/DialogImpl.h"
#include "platform/ui/qt/IconHandle.h"
#include "platform/ui/qt/KeyCodes.h"
#include "platform/ui/qt/ScreenText.h"
#include "platform/ui/qt/WidgetHandle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <vector>

// Lives here because Impl is complete in this file, while the shared header can leave it opaque.
void CDialog::ImplDeleter::operator()(Impl* pImpl) const { delete pImpl; }

void CDialog::SetWindowText(const std::string& strText)
{
    WidgetOf(GetSafeWindow())->setWindowTitle(ToScreen(strText));
}

std::string CDialog::GetWindowText() const { return FromScreen(WidgetOf(GetSafeWindow())->windowTitle()); }

void CDialog::SetIcon(HICON hIcon, bool) { WidgetOf(GetSafeWindow())->setWindowIcon(IconOf(hIcon)); }

// Null before CreateWindowAndControls and again from the moment DestroyWindow takes the Impl away.
HWND CDialog::GetSafeHwnd() const { return m_pImpl ? HandleOf(m_pImpl->pWindow.get()) : nullptr; }

CDialog* CDialog::FromHandle(HWND hWnd)
{
    // Only a dialog's own window passes the cast; the handle of one of its controls gives null.
    auto* p = dynamic_cast<const DialogWindow*>(WidgetOf(hWnd));
    return p ? &p->Dialog() : nullptr;
}

namespace {

Qt::WindowFlags FlagsOf(const SDialogTemplate& tmpl, bool bOwned)
{
    // Qt::Dialog ties the window to its owner. Without an owner, or with kDlgAppWindow, it becomes
    // a window in its own right.
    Qt::WindowFlags flags = (bOwned && !(tmpl.style & kDlgAppWindow)) ? Qt::Dialog : Qt::Window;
    // CustomizeWindowHint turns off Qt's default title bar buttons, so a template without
    // kDlgSysMenu gets no close box.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (tmpl.style & kDlgSysMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

} // namespace

void CDialog::CreateWindowAndControls()
{
    QWidget* pOwner = m_pParent ? WidgetOf(m_pParent->GetSafeHwnd()) : nullptr;
    // The Impl comes first because the window is constructed with a reference to it.
    m_pImpl.reset(new Impl(*this));
    m_pImpl->pWindow = std::make_unique<DialogWindow>(*this, *m_pImpl, pOwner, FlagsOf(m_template, pOwner));
    DialogWindow* pWindow = m_pImpl->pWindow.get();
    // The font is set before the controls are created: they inherit it, and the units measured
    // from it place and size them.
    QFont font = DialogFont(m_template.font, m_template.nPointSize);
    pWindow->setFont(font);
    SBaseUnits units = LayoutBaseUnits(font);
    SPixelRect size = MapDialogRect(units, 0, 0, m_template.cx, m_template.cy);
    pWindow->setFixedSize(size.w, size.h);
    pWindow->setWindowTitle(QString::fromUtf8(m_template.caption));
    // Carries the current run of radio buttons from row to row; AddControl changes it by
    // reference.
    QButtonGroup* pRadioGroup = nullptr;
    QWidget* pPreviousTabStop = nullptr;
    std::vector<QWidget*> rowWidgets;
    for (const SControlRow& row : m_template.rows) {
        QWidget* pWidget = CreateControl(row, pWindow, units);
        m_pImpl->AddControl(row, pWidget, pRadioGroup);
        rowWidgets.push_back(pWidget);
        // The tab order follows the template's rows. Each tab stop is chained to the one before,
        // and rows without the style are passed over.
        if (row.style & kCtlTabStop) {
            if (pPreviousTabStop)
                QWidget::setTabOrder(pPreviousTabStop, pWidget);
            pPreviousTabStop = pWidget;
        }
    }
    // Runs after the loop because a label may come later in the template than the control it
    // names.
    NameAfterLabels(m_template.rows, rowWidgets);
    // With the window as context object, the connection ends when the window is gone.
    QObject::connect(qApp, &QApplication::focusChanged, pWindow, [this] { ShowDefaultFrame(); });
}

void CDialog::RunModalLoop()
{
    DialogWindow* pWindow = m_pImpl->pWindow.get();
    // Set before show, since Qt does not apply a changed modality to a window that is already
    // visible.
    pWindow->setWindowModality(Qt::ApplicationModal);
    pWindow->show();
    pWindow->activateWindow();
    QEventLoop loop;
    // The loop lives on this stack frame, so the pointer is set only while it runs and cleared
    // before the frame goes.
    m_pImpl->pLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_pImpl->pLoop = nullptr;
}

void CDialog::QuitModalLoop()
{
    // Outside a running loop there is nothing to end, and the call does nothing.
    if (m_pImpl && m_pImpl->pLoop)
        m_pImpl->pLoop->exit();
}

void CDialog::DestroyWindow()
{
    // The window goes first: its controls' last signals find no dialog.
    std::unique_ptr<Impl, ImplDeleter> pImpl = std::move(m_pImpl);
    // m_pImpl is already null here, so GetSafeHwnd gives null and ShowDefaultFrame returns early
    // while the window is torn down. The map is emptied before the widgets are deleted, so that
    // lookups cannot return their handles.
    m_controls.Clear();
    pImpl->pWindow.reset();
}

void CDialog::ShowDefaultFrame()
{
    if (!m_pImpl || !m_pImpl->pWindow)
        return; // the focus moves while the window goes
    // The button depends on the focus, hence the call on each focus change. Push buttons that do
    // not match lose the frame in the same pass, so a frame never stays behind on the old one.
    int nFramed = ButtonEnterPresses(HandleOf(m_pImpl->pWindow->focusWidget()));
    for (const auto& [nID, hControl] : m_controls) {
        if (auto* pButton = qobject_cast<QPushButton*>(WidgetOf(hControl)))
            pButton->setDefault(nID == nFramed);
    }
}

// Must be called in template order, as a radio button joins the run left open by the rows before
// it. Radio rows A, B, C and D with kCtlGroup on A and C give the groups A, B and C, D.
void CDialog::Impl::AddControl(const SControlRow& row, QWidget* pWidget, QButtonGroup*& pRadioGroup)
{
    dlg.m_controls.Add(row.nID, HandleOf(pWidget));
    if (row.style & kCtlGroup)
        pRadioGroup = nullptr;
    int nID = row.nID;
    // clicked is not raised by setChecked, so a check set by the program sends no command. The ID
    // is captured by value because the handler outlives this call.
    if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
        QObject::connect(pButton, &QAbstractButton::clicked, pWindow.get(), [this, nID] { dlg.Command(nID); });
    if (row.kind == ECtlKind::RadioButton) {
        // One exclusive group per run of radio buttons; none is checked at start.
        if (!pRadioGroup)
            pRadioGroup = new QButtonGroup(pWindow.get());
        pRadioGroup->addButton(static_cast<QAbstractButton*>(pWidget));
    }
    // An edit with IDC_STATIC is kept out of the control map, so its changes could not be traced
    // back to it by ID.
    if (row.kind == ECtlKind::Edit && nID != IDC_STATIC)
        NotifyChanges(nID, pWidget);
}

// Every change of an edit's text, by the user or the program, is kEditChanged.
void CDialog::Impl::NotifyChanges(int nID, QWidget* pWidget)
{
    auto notify = [this, nID] { dlg.Notify(nID, kEditChanged); };
    // textChanged, unlike textEdited, is also raised by setText, which makes the program's own
    // changes count.
    if (auto* pLine = qobject_cast<QLineEdit*>(pWidget))
        QObject::connect(pLine, &QLineEdit::textChanged, pWindow.get(), notify);
    else if (auto* pText = qobject_cast<QPlainTextEdit*>(pWidget))
        QObject::connect(pText->document(), &QTextDocument::contentsChange, pWindow.get(), notify);
}

// Only translates: Qt's key, modifiers and focus widget become a virtual key, flags and a handle,
// and the result is the one HandleKey gives.
bool CDialog::Impl::OnKey(QWidget* pFocus, bool bPress, int nKey, Qt::KeyboardModifiers modifiers)
{
    SKeyModifiers keys{(modifiers & Qt::ShiftModifier) != 0, (modifiers & Qt::ControlModifier) != 0,
                       (modifiers & Qt::AltModifier) != 0};
    return dlg.HandleKey(HandleOf(pFocus), bPress, VirtualKey(nKey), keys);
}

// Takes the same path as the context menu's close item, so an overridden OnSysCommand sees both.
void CDialog::Impl::OnCloseBox() { dlg.OnSysCommand(kSysCommandClose, 0); }

// The system menu of a running CDialog: the context menu that offers it, the
// keys that reach its items, and the tooltip that tells of both.
namespace {

// "Kovalt のﾊﾞｰｼﾞｮﾝ情報(&A)..." reads "Kovalt のﾊﾞｰｼﾞｮﾝ情報" in a sentence.
QString PlainItemText(const std::string& strItem)
{
    QString text = ToScreen(strItem);
    // The bracketed access key goes before the lone "&"; the other way round, "(&A)" would leave
    // "(A)" in the text.
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text.trimmed();
}

} // namespace

void CDialog::Impl::OnContextMenu(const QPoint& globalPos)
{
    QMenu menu(pWindow.get());
    menu.addAction(QString::fromUtf8("閉じる(&C)"))->setData(kSysCommandClose);
    for (const CMenu::SItem& item : dlg.m_systemMenu.GetItems()) {
        if (item.bSeparator) {
            menu.addSeparator();
            continue;
        }
        QAction* pAction = menu.addAction(ToScreen(item.strText));
        // The command number travels in the action, since exec returns the chosen action and not a
        // number.
        pAction->setData(item.nID);
        // A key of 0 means the item has no accelerator, and it then shows no shortcut.
        if (int nKey = QtKey(dlg.AcceleratorKeyOf(item.nID)))
            pAction->setShortcut(QKeySequence(nKey));
    }
    // exec blocks until the menu closes and returns null when nothing was chosen.
    if (QAction* pChosen = menu.exec(globalPos))
        dlg.OnSysCommand(pChosen->data().toUInt(), 0);
}

// Nothing on screen shows that the background has a menu: the tooltip says
// so, and names the keys that reach its items without it.
QString CDialog::Impl::MenuHint() const
{
    QString hint = QString::fromUtf8("右クリックでメニューを表示します");
    for (const CMenu::SItem& item : dlg.m_systemMenu.GetItems()) {
        // Separators and items without a key are skipped; if no item has one, the hint is the
        // first sentence alone.
        int nKey = item.bSeparator ? 0 : QtKey(dlg.AcceleratorKeyOf(item.nID));
        if (nKey)
            hint += QStringLiteral("\n%1: %2").arg(QKeySequence(nKey).toString(QKeySequence::NativeText),
                                                   PlainItemText(item.strText));
    }
    return hint;
}
