// Enter, Esc, the close box and the ways a dialog ends, on every backend.
#include "ModalSteps.h"
#include "SampleDialog.h"

#include <gtest/gtest.h>

namespace {

// Each case puts the focus on one control, presses Enter there and compares the commands the
// dialog received and the text of both multi-line edits. An empty command list together with a new
// "\r\n" means that the edit took the key.
TEST(DialogKeys, EnterPressesTheDefaultButtonUnlessAnEditTakesIt)
{
    struct Case {
        const char* name;
        int nFocus;
        unsigned nModifiers;
        std::vector<int> commands;
        const char* input; // the texts of the multi-line edits afterwards
        const char* notes;
    };
    // Send is the default button throughout, so the case focused on Connect shows that a focused
    // push button goes before the default one, while a radio button does not.
    const Case cases[] = {
        {"single-line edit", IDC_LINE, 0, {IDC_SEND}, "", ""},
        {"multi-line edit without returns", IDC_INPUT, 0, {IDC_SEND}, "", ""},
        {"multi-line edit that takes returns", IDC_NOTES, 0, {}, "", "\r\n"},
        {"ctrl+enter breaks the line", IDC_INPUT, CModalSteps::kCtrl, {}, "\r\n", ""},
        {"a focused push button is pressed itself", IDC_CONNECT, 0, {IDC_CONNECT}, "", ""},
        {"a radio button", IDC_STYLE_A, 0, {IDC_SEND}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSampleDlg dlg;
        dlg.onInit = [](CSampleDlg& d) { d.SetDefID(IDC_SEND); };
        // The steps may refer to the object being built here because they run later, inside
        // DoModal. Pressing and checking are separate steps, so the key has been dealt with before
        // its effects are read.
        CModalSteps steps(dlg, {[&] { steps.PressKey(c.nFocus, kKeyReturn, c.nModifiers); },
                                [&] {
                                    EXPECT_EQ(dlg.commands, c.commands);
                                    EXPECT_EQ(dlg.GetDlgItemText(IDC_INPUT), c.input);
                                    EXPECT_EQ(dlg.GetDlgItemText(IDC_NOTES), c.notes);
                                    dlg.EndDialog(kIdOk);
                                }});
        EXPECT_EQ(dlg.DoModal(), kIdOk);
    }
}

// A default button that is disabled is not pressed by Enter, as a click
// could not press it either.
TEST(DialogKeys, EnterLeavesADisabledDefaultButtonAlone)
{
    CSampleDlg dlg;
    dlg.onInit = [](CSampleDlg& d) { d.SetDefID(IDC_HIDDEN); };
    // The dialog is still open in the second step, so Enter did not fall back to the OK path
    // either.
    CModalSteps steps(dlg, {[&] { steps.PressKey(IDC_LINE, kKeyReturn); },
                            [&] {
                                EXPECT_EQ(dlg.commands, std::vector<int>{});
                                dlg.EndDialog(kIdOk);
                            }});
    EXPECT_EQ(dlg.DoModal(), kIdOk);
}

TEST(DialogKeys, TheButtonEnterWouldPressIsDrawnWithTheDefaultFrame)
{
    CSampleDlg dlg;
    CModalSteps steps(dlg, {[&] {
        // Gives the IDs of those of the two buttons that are drawn with the frame, so each check
        // also shows that the other button has lost it.
        auto framed = [&] {
            std::vector<int> ids;
            for (int nID : {IDC_CONNECT, IDC_SEND}) {
                if (steps.DrawnAsDefault(nID))
                    ids.push_back(nID);
            }
            return ids;
        };
        // Focus starts on an edit, as a focused push button would have the frame for itself.
        dlg.GotoDlgCtrl(IDC_LINE);
        EXPECT_EQ(framed(), std::vector<int>{}) << "no default button yet";
        dlg.SetDefID(IDC_CONNECT);
        EXPECT_EQ(framed(), std::vector<int>{IDC_CONNECT});
        dlg.SetDefID(IDC_SEND);
        EXPECT_EQ(framed(), std::vector<int>{IDC_SEND}) << "the frame follows SetDefID";
        // Focus moves the frame but not the default ID: once an edit has the focus again, Send is
        // framed without another SetDefID.
        dlg.GotoDlgCtrl(IDC_CONNECT);
        EXPECT_EQ(framed(), std::vector<int>{IDC_CONNECT}) << "a focused button is pressed itself";
        dlg.GotoDlgCtrl(IDC_INPUT);
        EXPECT_EQ(framed(), std::vector<int>{IDC_SEND}) << "back to the default button";
        dlg.EndDialog(kIdOk);
    }});
    dlg.DoModal();
}

TEST(DialogKeys, WithoutADefaultButtonEnterTakesTheOkPathAndReadsTheDataBack)
{
    CSampleDlg dlg;
    CModalSteps steps(dlg, {[&] {
        // Nothing here ends the dialog; the key press has to. The members are read after DoModal
        // returns, so they show that the OK path copied the controls back, with "8080" turned into
        // the number 8080.
        dlg.SetDlgItemText(IDC_LINE, "8080");
        dlg.SetDlgItemText(IDC_NAME, "taro");
        steps.PressKey(IDC_LINE, kKeyReturn);
    }});
    EXPECT_EQ(dlg.DoModal(), kIdOk);
    EXPECT_TRUE(dlg.commands.empty());
    EXPECT_EQ(dlg.m_nPort, 8080);
    EXPECT_EQ(dlg.m_strName, "taro");
}

TEST(DialogKeys, SwallowedKeysDoNothing)
{
    CSampleDlg dlg;
    // Both keys are swallowed before the dialog runs. A default button is set as well, so Enter
    // would have something to press if it got through.
    dlg.SwallowKey(kKeyEscape);
    dlg.SwallowKey(kKeyReturn);
    dlg.onInit = [](CSampleDlg& d) { d.SetDefID(IDC_SEND); };
    // Had Esc got through, the dialog would have ended with the cancel result, and the later steps
    // and the last check would show it.
    CModalSteps steps(dlg, {[&] { steps.PressKey(IDC_LINE, kKeyEscape); },
                            [&] { steps.PressKey(IDC_INPUT, kKeyReturn); },
                            [&] {
                                EXPECT_EQ(dlg.nCancels, 0);
                                EXPECT_TRUE(dlg.commands.empty());
                                dlg.EndDialog(kIdOk);
                            }});
    EXPECT_EQ(dlg.DoModal(), kIdOk);
}

// Three ways to leave have to give the same result: one cancel, one destroy and no window
// afterwards.
TEST(DialogKeys, EscAndTheCloseBoxTakeTheCancelPath)
{
    struct Case {
        const char* name;
        std::function<void(CModalSteps&)> act;
    };
    const Case cases[] = {
        {"Esc", [](CModalSteps& s) { s.PressKey(IDC_LINE, kKeyEscape); }},
        {"close box", [](CModalSteps& s) { s.ClickCloseBox(); }},
        {"asked to close", [](CModalSteps& s) { s.AskToClose(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSampleDlg dlg;
        std::string textAtDestroy;
        // The text is copied during OnDestroy because the controls are gone once DoModal returns.
        // Finding "typed" there proves that they could still be read at that point.
        dlg.onDestroy = [&](CSampleDlg& d) { textAtDestroy = d.GetDlgItemText(IDC_LINE); };
        CModalSteps steps(dlg, {[&] {
            dlg.SetDlgItemText(IDC_LINE, "typed");
            c.act(steps);
        }});
        EXPECT_EQ(dlg.DoModal(), kIdCancel);
        EXPECT_EQ(dlg.nCancels, 1);
        EXPECT_EQ(dlg.nDestroys, 1);
        EXPECT_EQ(textAtDestroy, "typed") << "the controls still exist in OnDestroy";
        // The dialog object outlives its window, and its handle is cleared so that it does not
        // point at a destroyed one.
        EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    }
}

// No step may run: a dialog shown would run its loop and fail the test.
TEST(DialogKeys, ADialogEndedWhileStartingIsNeverShownYetDestroyed)
{
    CSampleDlg dlg;
    // The value 7 is no button's result here, so getting it back shows that DoModal returns what
    // EndDialog was given during start-up.
    dlg.onInit = [](CSampleDlg& d) { d.EndDialog(7); };
    CModalSteps steps(dlg, {});
    EXPECT_EQ(dlg.DoModal(), 7);
    EXPECT_EQ(dlg.nDestroys, 1);
}

} // namespace
