// The Qt side of the questions the shared dialog code asks of a control.
#include "platform/ui/detail/NativeControl.h"

#include "platform/ui/qt/ScreenText.h"
#include "platform/ui/qt/WidgetHandle.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace native {

// The widget's real type picks the accessor. Text areas and labels can hold several lines, so
// theirs goes through FromScreenLines and comes back with "\r\n". A null handle or another kind of
// widget fails every cast and gives the empty string.
std::string GetText(HWND hControl)
{
    const QWidget* pControl = WidgetOf(hControl);
    if (auto* p = qobject_cast<const QLineEdit*>(pControl))
        return FromScreen(p->text());
    if (auto* p = qobject_cast<const QPlainTextEdit*>(pControl))
        return FromScreenLines(p->toPlainText());
    if (auto* p = qobject_cast<const QLabel*>(pControl))
        return FromScreenLines(p->text());
    if (auto* p = qobject_cast<const QAbstractButton*>(pControl))
        return FromScreen(p->text());
    if (auto* p = qobject_cast<const QGroupBox*>(pControl))
        return FromScreen(p->title());
    return {};
}

// Mirrors GetText, so the same kinds convert line ends both ways; a null handle or another kind of
// widget is left alone.
void SetText(HWND hControl, std::string_view sjis)
{
    QWidget* pControl = WidgetOf(hControl);
    if (auto* pLine = qobject_cast<QLineEdit*>(pControl))
        pLine->setText(ToScreen(sjis));
    else if (auto* pText = qobject_cast<QPlainTextEdit*>(pControl))
        pText->setPlainText(ToScreenLines(sjis));
    else if (auto* pLabel = qobject_cast<QLabel*>(pControl))
        pLabel->setText(ToScreenLines(sjis));
    else if (auto* pButton = qobject_cast<QAbstractButton*>(pControl))
        pButton->setText(ToScreen(sjis));
    else if (auto* pGroup = qobject_cast<QGroupBox*>(pControl))
        pGroup->setTitle(ToScreen(sjis));
}

// Needs a handle to a live widget, as does IsEnabled: neither checks for null as the text
// functions do.
void Focus(HWND hControl) { WidgetOf(hControl)->setFocus(Qt::OtherFocusReason); }

bool IsEnabled(HWND hControl) { return WidgetOf(hControl)->isEnabled(); }

// The break goes in at the cursor and replaces any selection; a control that is not a multi-line
// edit ignores the call.
void InsertLineBreak(HWND hEdit)
{
    if (auto* pEdit = qobject_cast<QPlainTextEdit*>(WidgetOf(hEdit)))
        pEdit->insertPlainText(QStringLiteral("\n"));
}

} // namespace native
