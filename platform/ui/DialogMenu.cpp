// The system menu of a running CDialog: the context menu that offers it, the
// keys that reach its items, and the tooltip that tells of both.
#include "platform/ui/Dialog.h"

#include "platform/ui/DialogWindow.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ScreenText.h"

#include <QKeySequence>
#include <QMenu>
#include <QRegularExpression>
#include <algorithm>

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
