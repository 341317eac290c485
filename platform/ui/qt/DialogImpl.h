#pragma once
// The Qt side of a running CDialog: its window, its controls by ID and its
// modal loop, and the key, menu and tooltip paths that need Qt's types.
#include "platform/ui/Dialog.h"
#include "platform/ui/qt/DialogWindow.h"

#include <QEventLoop>
#include <QPoint>
#include <QString>
#include <map>
#include <memory>

class QButtonGroup;

struct CDialog::Impl {
    explicit Impl(CDialog& dialog) : dlg(dialog) {}

    void AddControl(const SControlRow& row, QWidget* pWidget, QButtonGroup*& pRadioGroup);
    void NotifyChanges(int nID, QWidget* pWidget);
    bool FilterKey(QWidget* pTarget, bool bPress, int nKey, Qt::KeyboardModifiers modifiers);
    void PressEnter(QWidget* pFocus, Qt::KeyboardModifiers modifiers);
    void ShowSystemMenu(const QPoint& globalPos);
    void OnCloseBox();
    QString MenuHint() const;
    int ControlIdOf(const QWidget* pWidget) const;

    CDialog& dlg;
    std::unique_ptr<DialogWindow> pWindow;
    std::map<int, QWidget*> controls;
    QEventLoop* pLoop = nullptr;
};
