/*
 * Moves text between Shift-JIS strings and Qt widgets, choosing the property by the widget's
 * class.
 */
#include "ControlText.h"

#include "ScreenText.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

std::string GetControlText(const QWidget* pControl)
{
    if (auto* p = qobject_cast<const QLineEdit*>(pControl))
        return FromScreen(p->text());
    // Controls that can show several lines use the line-converting calls; SetControlText makes the
    // same choice, so both directions match.
    if (auto* p = qobject_cast<const QPlainTextEdit*>(pControl))
        return FromScreenLines(p->toPlainText());
    if (auto* p = qobject_cast<const QLabel*>(pControl))
        return FromScreenLines(p->text());
    if (auto* p = qobject_cast<const QAbstractButton*>(pControl))
        return FromScreen(p->text());
    if (auto* p = qobject_cast<const QGroupBox*>(pControl))
        return FromScreen(p->title());
    // A null pointer or a widget of another class gives an empty text; SetControlText does nothing
    // for these.
    return {};
}

void SetControlText(QWidget* pControl, std::string_view sjis)
{
    if (auto* p = qobject_cast<QLineEdit*>(pControl))
        p->setText(ToScreen(sjis));
    else if (auto* p = qobject_cast<QPlainTextEdit*>(pControl))
        p->setPlainText(ToScreenLines(sjis));
    else if (auto* p = qobject_cast<QLabel*>(pControl))
        p->setText(ToScreenLines(sjis));
    else if (auto* p = qobject_cast<QAbstractButton*>(pControl))
        p->setText(ToScreen(sjis));
    else if (auto* p = qobject_cast<QGroupBox*>(pControl))
        p->setTitle(ToScreen(sjis));
}
