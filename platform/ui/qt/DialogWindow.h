#pragma once
// The Qt window behind a running CDialog: it turns the window system's
// events (keys, close box, context menu, tooltip) into the dialog's paths.
#include "platform/ui/Dialog.h"
#include "platform/ui/qt/DialogEvents.h"

#include <QWidget>

class DialogWindow : public QWidget {
public:
    DialogWindow(CDialog& dialog, IDialogEvents& events, QWidget* pOwner, Qt::WindowFlags flags);
    ~DialogWindow() override;

    CDialog& Dialog() const { return m_dialog; }

protected:
    bool event(QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;

private:
    CDialog& m_dialog;
    IDialogEvents& m_events;
};
