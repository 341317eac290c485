// A template becomes a window of the right size with its controls placed,
// shown, enabled and ordered as the rows say.
#include "ModalScript.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "protocol/Cp932.h"
#include "SampleDialog.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A 9 pt dialog is laid out with the base units of IPAPGothic two points
// larger: at 11 pt on a 96 dpi screen the 52 letters are 461 px wide and
// 16 px high, so base units of 9 x 16.
TEST(DialogLayout, DialogUnitsMapThroughTheFontsBaseUnits)
{
    // Base units of 9 x 16 turn dialog units into pixels by x * 9 / 4 and y * 16 / 8, so 211 x 133
    // units give 474.75, rounded to 475, and 266.
    CSampleDlg dlg;
    CModalScript script;
    // The step is queued first because DoModal does not return until the dialog ends; the step
    // must therefore call EndDialog itself.
    script.Then([&](QWidget* pModal) {
        EXPECT_EQ(pModal->size(), QSize(475, 266));  // 211 x 133 units
        EXPECT_EQ(WidgetOf(dlg.GetDlgItem(IDC_LINE))->geometry(), QRect(54, 14, 90, 28));
        EXPECT_EQ(WidgetOf(dlg.GetDlgItem(IDC_CONNECT))->geometry(), QRect(338, 14, 104, 28));
        EXPECT_EQ(WidgetOf(dlg.GetDlgItem(IDC_NOTES))->geometry(), QRect(20, 120, 225, 80));
        // 9 pt at 96 dpi is 9 * 96 / 72 = 12 px. The larger font serves only the layout's base
        // units and must not leak into the text that is drawn.
        EXPECT_EQ(QFontInfo(pModal->font()).pixelSize(), 12) << "the text keeps its 9 pt";
        dlg.EndDialog(kIdOk);
    });
    EXPECT_EQ(dlg.DoModal(), kIdOk);
}

TEST(DialogLayout, ControlsStartAsTheTemplateSays)
{
    CSampleDlg dlg;
    CModalScript script;
    script.Then([&](QWidget* pModal) {
        EXPECT_EQ(pModal->windowTitle(), QString::fromUtf8("見本ダイアログ"));
        EXPECT_FALSE(WidgetOf(dlg.GetDlgItem(IDC_HIDDEN))->isVisible());
        EXPECT_FALSE(WidgetOf(dlg.GetDlgItem(IDC_HIDDEN))->isEnabled());
        EXPECT_TRUE(WidgetOf(dlg.GetDlgItem(IDC_SEND))->isVisible());
        // The cast is unchecked, so an id added to this list must belong to a button.
        for (int nID : {IDC_STYLE_A, IDC_STYLE_B, IDC_STYLE_C, IDC_OTHER_GROUP})
            EXPECT_FALSE(static_cast<QAbstractButton*>(WidgetOf(dlg.GetDlgItem(nID)))->isChecked()) << nID;
        EXPECT_TRUE(static_cast<QLineEdit*>(WidgetOf(dlg.GetDlgItem(IDC_NAME)))->isReadOnly());
        EXPECT_EQ(static_cast<QLineEdit*>(WidgetOf(dlg.GetDlgItem(IDC_PASSWORD)))->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), "NONE") << "members reach the controls at start";
        EXPECT_EQ(dlg.GetDlgItemText(IDC_LINE), "3000");
        EXPECT_EQ(pModal->focusWidget(), WidgetOf(dlg.GetDlgItem(IDC_LINE))) << "focus on the first tab stop";
        dlg.EndDialog(kIdOk);
    });
    dlg.DoModal();
}

TEST(DialogLayout, TabStopsFollowTemplateOrder)
{
    CSampleDlg dlg;
    CModalScript script;
    script.Then([&](QWidget*) {
        std::vector<QWidget*> order;
        QWidget* pStart = WidgetOf(dlg.GetDlgItem(IDC_LINE));
        QWidget* p = pStart;
        // The focus chain is a ring, so the walk ends when it is back at its start. Testing at the
        // bottom lets the start itself be counted, and widgets in the chain that Tab does not
        // reach are left out by their focus policy.
        do {
            if (p->focusPolicy() & Qt::TabFocus)
                order.push_back(p);
            p = p->nextInFocusChain();
        } while (p != pStart);
        std::vector<QWidget*> expected;
        // IDC_HIDDEN is expected although it is hidden and disabled, because the walk looks at the
        // focus policy alone and not at visibility.
        for (int nID : {IDC_LINE, IDC_INPUT, IDC_CONNECT, IDC_SEND, IDC_HIDDEN, IDC_PASSWORD})
            expected.push_back(WidgetOf(dlg.GetDlgItem(nID)));
        EXPECT_EQ(order, expected);
        dlg.EndDialog(kIdOk);
    });
    dlg.DoModal();
}

TEST(DialogLayout, AWrongControlIdFailsFast)
{
    CSampleDlg dlg;
    EXPECT_THROW(dlg.GetDlgItemText(IDC_LINE), std::logic_error) << "no window yet";
    CModalScript script;
    script.Then([&](QWidget*) {
        EXPECT_THROW(dlg.GetDlgItemText(4242), std::logic_error);
        EXPECT_THROW(dlg.SetDefID(IDC_LINE), std::logic_error) << "an edit is no default button";
        // IDC_INPUT is an edit, so tying it to a list box object has to be refused when the
        // binding is made, not at a later call.
        CListBox wrongKind;
        CDataExchange dx(&dlg, false);
        EXPECT_THROW(DDX_Control(&dx, IDC_INPUT, wrongKind), std::logic_error);
        dlg.EndDialog(kIdOk);
    });
    dlg.DoModal();
    EXPECT_THROW(dlg.m_editInput.GetWindowText(), std::logic_error) << "its dialog has ended";

    // MapCommand accepts the unknown id without complaint; the exception comes out of DoModal. A
    // fresh dialog is used so that this mapping cannot disturb the checks above.
    CSampleDlg mapped;
    mapped.MapCommand(4242, [] {});
    EXPECT_THROW(mapped.DoModal(), std::logic_error);
}

} // namespace
