#pragma once
// The Qt window behind a running CDialog: it turns the window system's
// events (keys, close box, context menu, tooltip) into the dialog's paths.
#include <QWidget>

class CDialog;

class DialogWindow : public QWidget {
public:
    DialogWindow(CDialog& dialog, QWidget* pOwner, Qt::WindowFlags flags);
    ~DialogWindow() override;

    CDialog& Dialog() const { return m_dialog; }

protected:
    bool event(QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;

private:
    CDialog& m_dialog;
};
