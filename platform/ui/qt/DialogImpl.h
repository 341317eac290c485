#pragma once
// The Qt side of a running CDialog: its window and modal loop, and the key,
// menu and tooltip paths that need Qt's types.
#include "platform/ui/Dialog.h"
#include "platform/ui/qt/DialogEvents.h"
#include "platform/ui/qt/DialogWindow.h"

#include <QEventLoop>
#include <QPoint>
#include <QString>
#include <memory>

class QButtonGroup;

struct CDialog::Impl final : IDialogEvents {
    explicit Impl(CDialog& dialog) : dlg(dialog) {}

    void AddControl(const SControlRow& row, QWidget* pWidget, QButtonGroup*& pRadioGroup);
    void NotifyChanges(int nID, QWidget* pWidget);
    bool OnKey(QWidget* pFocus, bool bPress, int nKey, Qt::KeyboardModifiers modifiers) override;
    void OnCloseBox() override;
    void OnContextMenu(const QPoint& globalPos) override;
    QString MenuHint() const override;

    CDialog& dlg;
    std::unique_ptr<DialogWindow> pWindow;
    QEventLoop* pLoop = nullptr;
};
