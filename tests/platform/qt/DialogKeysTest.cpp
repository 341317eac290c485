// Qt's side of the dialogs' keys: the default frame as drawn, and the
// keypad's Enter.
#include "ModalScript.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "SampleDialog.h"

#include <QImage>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// The dark ring round the bevel that Windows draws on the button Enter presses.
bool DrawnAsDefault(QWidget* pButton)
{
    return pButton->grab().toImage().pixel(0, 0) == pButton->palette().color(QPalette::Shadow).rgb();
}

TEST(QtDialogKeys, TheButtonEnterWouldPressIsDrawnWithTheDefaultFrame)
{
    CSampleDlg dlg;
    CModalScript script;
    script.Then([&](QWidget*) {
        auto framed = [&] {
            std::vector<int> ids;
            for (int nID : {IDC_CONNECT, IDC_SEND}) {
                if (DrawnAsDefault(WidgetOf(dlg.GetDlgItem(nID))))
                    ids.push_back(nID);
            }
            return ids;
        };
        dlg.GotoDlgCtrl(IDC_LINE);
        EXPECT_EQ(framed(), std::vector<int>{}) << "no default button yet";
        dlg.SetDefID(IDC_CONNECT);
        EXPECT_EQ(framed(), std::vector<int>{IDC_CONNECT});
        dlg.SetDefID(IDC_SEND);
        EXPECT_EQ(framed(), std::vector<int>{IDC_SEND}) << "the frame follows SetDefID";
        dlg.GotoDlgCtrl(IDC_CONNECT);
        EXPECT_EQ(framed(), std::vector<int>{IDC_CONNECT}) << "a focused button is pressed itself";
        dlg.GotoDlgCtrl(IDC_INPUT);
        EXPECT_EQ(framed(), std::vector<int>{IDC_SEND}) << "back to the default button";
        dlg.EndDialog(IDOK);
    });
    dlg.DoModal();
}

TEST(QtDialogKeys, TheKeypadsEnterTakesTheOkPathToo)
{
    CSampleDlg dlg;
    CModalScript script;
    script.Then([&](QWidget* pModal) {
        dlg.GotoDlgCtrl(IDC_LINE);
        QTest::keyClick(pModal->focusWidget(), Qt::Key_Enter);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.commands.empty());
}

} // namespace
