// Qt's side of the dialogs' keys: the keypad's Enter.
#include "ModalScript.h"
#include "SampleDialog.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

TEST(QtDialogKeys, TheKeypadsEnterTakesTheOkPathToo)
{
    CSampleDlg dlg;
    CModalScript script;
    script.Then([&](QWidget* pModal) {
        dlg.GotoDlgCtrl(IDC_LINE);
        QTest::keyClick(pModal->focusWidget(), Qt::Key_Enter);
    });
    EXPECT_EQ(dlg.DoModal(), kIdOk);
    EXPECT_TRUE(dlg.commands.empty());
}

} // namespace
