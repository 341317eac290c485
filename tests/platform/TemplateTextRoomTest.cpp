// Every text of every dialog of both programs has room, measured in the
// dialog font and look actually in use: no label, button, radio button or
// frame title runs past its control, touches another control or reaches
// the window's edge. Positions and sizes are the templates' own.
#include "ModalScript.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/qt/DialogFont.h"
#include "platform/ui/DialogUnits.h"
#include "ProgramTemplates.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <gtest/gtest.h>

namespace {

// Clear pixels every text keeps from what surrounds it: one would still
// look touching.
constexpr int kAir = 2;

// A text as drawn, and the room its control gives it; window coordinates.
struct DrawnText {
    QString text;
    QRect rect;
    QRect room;
    // Left out when the text is checked against its neighbours, since a text necessarily lies on
    // its own control.
    const QWidget* pOwner;
};

// A size larger than the room gives a negative offset, so the result sticks out and the caller's
// contains() check fails: a text 50 wide in a room of 40 starts 5 pixels left of it.
QRect Centred(const QRect& room, QSize size)
{
    return QRect(room.left() + (room.width() - size.width()) / 2,
                 room.top() + (room.height() - size.height()) / 2, size.width(), size.height());
}

QSize TextSize(const QWidget* pWidget, const QString& text)
{
    QFontMetrics metrics(pWidget->font());
    return {metrics.horizontalAdvance(text), metrics.height()};
}

// A label's room is its rectangle in the template, mapped as the dialog maps it.
DrawnText LabelText(const QLabel* pLabel, const SDialogTemplate& tmpl, const QFont& font)
{
    // Stays null when no Static row has the label's text. A null QRect contains nothing, so such a
    // label fails the room check instead of passing unmeasured.
    QRect room;
    for (const SControlRow& row : tmpl.rows) {
        if (row.kind == ECtlKind::Static && QString::fromUtf8(row.text) == pLabel->text()) {
            SPixelRect r = MapDialogRect(LayoutBaseUnits(font), row.x, row.y, row.cx, row.cy);
            room = QRect(r.x, r.y, r.w, r.h);
        }
    }
    // The text starts at the widget's actual position while the room comes from the template, so a
    // label widget made wider than its row does not hide a text that is too long.
    return {pLabel->text(), QRect(pLabel->pos(), TextSize(pLabel, pLabel->text())), room, pLabel};
}

DrawnText ButtonText(const QPushButton* pButton)
{
    QStyleOptionButton option;
    option.initFrom(pButton);
    // The style may reserve space for a default button's frame, so both features must be set
    // before it is asked for the contents rectangle.
    if (pButton->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (pButton->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    QRect room = pButton->style()->subElementRect(QStyle::SE_PushButtonContents, &option, pButton);
    // The style answers in the button's own coordinates. Adding pos() gives window coordinates
    // only because TextsOf takes direct children of the window.
    room.translate(pButton->pos());
    room.adjust(kAir, 0, -kAir, 0);  // the bevel is no place for letters
    return {pButton->text(), Centred(room, TextSize(pButton, pButton->text())), room, pButton};
}

DrawnText RadioText(const QRadioButton* pRadio)
{
    QStyleOptionButton option;
    option.initFrom(pRadio);
    option.text = pRadio->text();
    QRect room = pRadio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, pRadio);
    room.translate(pRadio->pos());
    QSize size = TextSize(pRadio, pRadio->text());
    // Unlike a push button's, this text starts at the left of its room, beside the indicator, and
    // is centred only in height.
    QRect rect(room.left(), room.top() + (room.height() - size.height()) / 2, size.width(), size.height());
    return {pRadio->text(), rect, room, pRadio};
}

DrawnText GroupTitle(const QGroupBox* pGroup)
{
    QStyleOptionGroupBox option;
    option.initFrom(pGroup);
    option.text = pGroup->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = pGroup->alignment();
    // The style itself places the title from the text, alignment and font in the option, so the
    // rectangle needs no measuring with TextSize.
    QRect rect = pGroup->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, pGroup);
    rect.translate(pGroup->pos());
    return {pGroup->title(), rect, pGroup->geometry().adjusted(kAir, 0, -kAir, 0), pGroup};
}

// Collects the texts of the visible labels, push buttons, radio buttons and group boxes. Other
// kinds of control add no text here but still count as neighbours in ExpectClearOfNeighbours.
std::vector<DrawnText> TextsOf(const QWidget* pWindow, const SDialogTemplate& tmpl)
{
    std::vector<DrawnText> texts;
    for (const QWidget* p : pWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!p->isVisible())
            continue;
        if (auto* pLabel = qobject_cast<const QLabel*>(p))
            texts.push_back(LabelText(pLabel, tmpl, pWindow->font()));
        else if (auto* pButton = qobject_cast<const QPushButton*>(p))
            texts.push_back(ButtonText(pButton));
        else if (auto* pRadio = qobject_cast<const QRadioButton*>(p))
            texts.push_back(RadioText(pRadio));
        else if (auto* pGroup = qobject_cast<const QGroupBox*>(p))
            texts.push_back(GroupTitle(pGroup));
    }
    return texts;
}

std::string Describe(const QString& text, const QRect& r)
{
    return text.toStdString() + " (" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
           std::to_string(r.width()) + "x" + std::to_string(r.height()) + ")";
}

// A frame around the text holds it; any other control keeps clear of it.
void ExpectClearOfNeighbours(const QWidget* pWindow, const DrawnText& text)
{
    const QRect aired = text.rect.adjusted(-kAir, -kAir, kAir, kAir);
    EXPECT_TRUE(pWindow->rect().contains(aired)) << Describe(text.text, text.rect) << " meets the window's edge";
    for (const QWidget* p : pWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (p == text.pOwner || !p->isVisible())
            continue;
        // The bare rectangle decides whether a group box is a frame around the text, and the one
        // widened by kAir is then tested. A text inside but one pixel from the border thus fails
        // as meeting its frame, while one that crosses the border is not contained and fails as
        // meeting a neighbour.
        bool bFrame = qobject_cast<const QGroupBox*>(p) && p->geometry().contains(text.rect);
        if (bFrame)
            EXPECT_TRUE(p->geometry().contains(aired)) << Describe(text.text, text.rect) << " meets its frame";
        else
            EXPECT_FALSE(p->geometry().intersects(aired))
                << Describe(text.text, text.rect) << " meets " << Describe(QString(p->metaObject()->className()), p->geometry());
    }
}

void ExpectRoomForEveryText(const SDialogTemplate& tmpl)
{
    SCOPED_TRACE("dialog " + std::to_string(tmpl.nID) + " " + tmpl.caption);
    CDialog dlg(tmpl);
    CModalScript script;
    int nTexts = 0;
    // The measuring runs as a step inside DoModal(), while the window is shown: TextsOf skips
    // invisible widgets and would find nothing before or after. EndDialog comes after the loop, so
    // every text is checked before the dialog closes.
    script.Then([&](QWidget* pWindow) {
        for (const DrawnText& text : TextsOf(pWindow, tmpl)) {
            ++nTexts;
            EXPECT_TRUE(text.room.contains(text.rect))
                << Describe(text.text, text.rect) << " does not fit " << Describe("its room", text.room);
            ExpectClearOfNeighbours(pWindow, text);
        }
        dlg.EndDialog(kIdOk);
    });
    dlg.DoModal();
    // Without this a dialog in which no text was found, or whose step never ran, would pass with
    // nothing checked.
    EXPECT_GT(nTexts, 0);
}

TEST(TemplateTextRoom, EveryTextOfTheServerHasRoom)
{
    for (const SDialogTemplate* pTemplate : ServerTemplates())
        ExpectRoomForEveryText(*pTemplate);
}

TEST(TemplateTextRoom, EveryTextOfTheClientHasRoom)
{
    for (const SDialogTemplate* pTemplate : ClientTemplates())
        ExpectRoomForEveryText(*pTemplate);
}

} // namespace
