/*
 * Reads and writes a widget's text by trying casts in turn, since Qt has no text accessor common
 * to these classes. Multi-line edits and labels go through the converters that handle line ends,
 * the others through the plain ones. Both functions cover the same classes in the same way, and
 * must stay so for a text set here to read back alike. A widget of another class reads as empty
 * and ignores a set.
 */
#include "platform/ui/qt/ControlText.h"

#include "platform/ui/qt/ScreenText.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

std::string GetControlText(const QWidget* pControl)
{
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

void SetControlText(QWidget* pControl, std::string_view sjis)
{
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
