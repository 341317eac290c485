#include "platform/ui/qt/DialogWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QToolTip>

DialogWindow::DialogWindow(CDialog& dialog, IDialogEvents& events, QWidget* pOwner, Qt::WindowFlags flags)
    : QWidget(pOwner, flags), m_dialog(dialog), m_events(events)
{
    // Keys reach the dialog before any of its controls acts on them.
    qApp->installEventFilter(this);
}

DialogWindow::~DialogWindow() { qApp->removeEventFilter(this); }

bool DialogWindow::event(QEvent* pEvent)
{
    if (pEvent->type() != QEvent::ToolTip)
        return QWidget::event(pEvent);
    // Only the background, where a right click opens the dialog's menu.
    auto* pHelp = static_cast<QHelpEvent*>(pEvent);
    if (childAt(pHelp->pos()))
        QToolTip::hideText();
    else
        QToolTip::showText(pHelp->globalPos(), m_events.MenuHint(), this);
    return true;
}

bool DialogWindow::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    bool bPress = pEvent->type() == QEvent::KeyPress;
    if (!bPress && pEvent->type() != QEvent::KeyRelease)
        return false;
    // A key a control ignores travels on to its parents; the dialog looks at
    // it once, where it first arrives: the focused control.
    QWidget* pFirst = focusWidget() ? focusWidget() : this;
    if (pWatched != pFirst)
        return false;
    auto* pKey = static_cast<QKeyEvent*>(pEvent);
    return m_events.OnKey(pFirst, bPress, pKey->key(), pKey->modifiers());
}

void DialogWindow::closeEvent(QCloseEvent* pEvent)
{
    // The window goes away only when the dialog ends; the close box asks.
    pEvent->ignore();
    m_events.OnCloseBox();
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* pEvent)
{
    m_events.OnContextMenu(pEvent->globalPos());
}
