// Enter, Esc, the close box and the ways a dialog ends.
#include "ModalScript.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "SampleDialog.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

void PressKey(CDialog& dlg, int nID, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    dlg.GotoDlgCtrl(nID);
    QTest::keyClick(WidgetOf(dlg.GetSafeHwnd())->focusWidget(), key, modifiers);
}

TEST(DialogKeys, EnterPressesTheDefaultButtonUnlessAnEditTakesIt)
{
    struct Case {
        const char* name;
        int nFocus;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> commands;
        const char* notes;  // text of the edit that takes returns afterwards
    };
    const Case cases[] = {
        {"single-line edit", IDC_LINE, {}, {IDC_SEND}, ""},
        {"multi-line edit without returns", IDC_INPUT, {}, {IDC_SEND}, ""},
        {"multi-line edit that takes returns", IDC_NOTES, {}, {}, "\r\n"},
        {"ctrl+enter breaks the line", IDC_INPUT, Qt::ControlModifier, {}, ""},
        {"a focused push button is pressed itself", IDC_CONNECT, {}, {IDC_CONNECT}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSampleDlg dlg;
        dlg.onInit = [](CSampleDlg& d) { d.SendMessage(DM_SETDEFID, IDC_SEND); };
        CModalScript script;
        script.Then([&](QWidget*) {
            PressKey(dlg, c.nFocus, Qt::Key_Return, c.modifiers);
            EXPECT_EQ(dlg.commands, c.commands);
            EXPECT_EQ(dlg.GetDlgItemText(IDC_NOTES), c.notes);
            if (c.modifiers & Qt::ControlModifier) {
                EXPECT_EQ(dlg.GetDlgItemText(IDC_INPUT), "\r\n");
            }
            dlg.EndDialog(IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
}

// The dark ring round the bevel that Windows draws on the button Enter presses.
bool DrawnAsDefault(QWidget* pButton)
{
    return pButton->grab().toImage().pixel(0, 0) == pButton->palette().color(QPalette::Shadow).rgb();
}

TEST(DialogKeys, TheButtonEnterWouldPressIsDrawnWithTheDefaultFrame)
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
        dlg.SendMessage(DM_SETDEFID, IDC_CONNECT);
        EXPECT_EQ(framed(), std::vector<int>{IDC_CONNECT});
        dlg.SendMessage(DM_SETDEFID, IDC_SEND);
        EXPECT_EQ(framed(), std::vector<int>{IDC_SEND}) << "the frame follows DM_SETDEFID";
        dlg.GotoDlgCtrl(IDC_CONNECT);
        EXPECT_EQ(framed(), std::vector<int>{IDC_CONNECT}) << "a focused button is pressed itself";
        dlg.GotoDlgCtrl(IDC_INPUT);
        EXPECT_EQ(framed(), std::vector<int>{IDC_SEND}) << "back to the default button";
        dlg.EndDialog(IDOK);
    });
    dlg.DoModal();
}

TEST(DialogKeys, WithoutADefaultButtonEnterTakesTheOkPath)
{
    CSampleDlg dlg;
    CModalScript script;
    script.Then([&](QWidget*) { PressKey(dlg, IDC_LINE, Qt::Key_Enter); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.commands.empty());
}

TEST(DialogKeys, SwallowedKeysDoNothing)
{
    struct Case {
        const char* name;
        std::function<void(CSampleDlg&)> swallow;
    };
    const Case cases[] = {
        {"by PreTranslateMessage", [](CSampleDlg& d) { d.bSwallowEsc = d.bSwallowEnter = true; }},
        {"by SwallowKey",
         [](CSampleDlg& d) {
             d.SwallowKey(VK_ESCAPE);
             d.SwallowKey(VK_RETURN);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSampleDlg dlg;
        c.swallow(dlg);
        dlg.onInit = [](CSampleDlg& d) { d.SetDefID(IDC_SEND); };
        CModalScript script;
        script.Then([&](QWidget*) {
            PressKey(dlg, IDC_LINE, Qt::Key_Escape);
            PressKey(dlg, IDC_INPUT, Qt::Key_Return);
            EXPECT_EQ(dlg.nCancels, 0);
            EXPECT_TRUE(dlg.commands.empty());
            dlg.EndDialog(IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
}

TEST(DialogKeys, EscAndTheCloseBoxTakeTheCancelPath)
{
    for (bool bCloseBox : {false, true}) {
        SCOPED_TRACE(bCloseBox ? "close box" : "Esc");
        CSampleDlg dlg;
        std::string textAtDestroy;
        dlg.onDestroy = [&](CSampleDlg& d) { textAtDestroy = d.GetDlgItemText(IDC_LINE); };
        CModalScript script;
        script.Then([&](QWidget* pModal) {
            dlg.SetDlgItemText(IDC_LINE, "typed");
            if (bCloseBox)
                pModal->close();
            else
                PressKey(dlg, IDC_LINE, Qt::Key_Escape);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.nCancels, 1);
        EXPECT_EQ(dlg.nDestroys, 1);
        EXPECT_EQ(textAtDestroy, "typed") << "the controls still exist in OnDestroy";
        EXPECT_EQ(WidgetOf(dlg.GetSafeHwnd()), nullptr);
    }
}

TEST(DialogKeys, ADialogEndedWhileStartingIsNeverShownYetDestroyed)
{
    CSampleDlg dlg;
    dlg.onInit = [](CSampleDlg& d) { d.EndDialog(7); };
    CModalScript script;
    EXPECT_EQ(dlg.DoModal(), 7);
    EXPECT_EQ(dlg.nDestroys, 1);
    EXPECT_EQ(script.HandledCount(), 0);
}

TEST(DialogKeys, OkPathReadsTheDataBack)
{
    CSampleDlg dlg;
    CModalScript script;
    script.Then([&](QWidget*) {
        dlg.SetDlgItemText(IDC_LINE, "8080");
        dlg.SetDlgItemText(IDC_NAME, "taro");
        PressKey(dlg, IDC_LINE, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nPort, 8080);
    EXPECT_EQ(dlg.m_strName, "taro");
}

} // namespace
