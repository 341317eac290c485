#pragma once
// What the window behind a running CDialog hands on (DialogWindow): the
// window system's events, turned into the dialog's paths by its Qt side.
#include <QString>
#include <Qt>

class QPoint;
class QWidget;

class IDialogEvents {
public:
    /// A key on its way to pFocus; true when the dialog is done with it.
    virtual bool OnKey(QWidget* pFocus, bool bPress, int nKey, Qt::KeyboardModifiers modifiers) = 0;
    virtual void OnCloseBox() = 0;
    virtual void OnContextMenu(const QPoint& globalPos) = 0;
    /// The tooltip of the dialog's background.
    virtual QString MenuHint() const = 0;

protected:
    ~IDialogEvents() = default;
};
