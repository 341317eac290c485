// What a dialog offers around its controls, on every backend: message
// boxes, quitting and the accelerators.
#include "ModalSteps.h"
#include "platform/ui/MessageBox.h"
#include "protocol/Cp932.h"
#include "SampleDialog.h"
#include "TestApp.h"

#include <gtest/gtest.h>

namespace {

// Each box is opened by a step and answered by the next, inside its loop.
TEST(DialogServices, MessageBoxesAreAnsweredAndReturnTheButton)
{
    CTestApp app;
    CSampleDlg dlg;
    std::vector<int> answers;
    std::vector<CModalSteps::SBox> boxes;
    const std::string question = SJ("チャットを終了しますか？");
    // The steps come in pairs: MessageBox blocks inside its step, and the following step runs in
    // the box's own loop to answer it. A question without an answering step after it would leave
    // the box open. The lambdas may name steps inside its own initializer because they run only
    // later, under DoModal.
    CModalSteps steps(dlg, {[&] { answers.push_back(dlg.MessageBox(question, SJ("プログラム終了"), kBoxYesNo)); },
                            [&] { boxes.push_back(steps.AnswerBox(kIdNo)); },
                            [&] { answers.push_back(dlg.MessageBox(question, SJ("プログラム終了"), kBoxYesNo)); },
                            [&] { boxes.push_back(steps.AnswerBox(kIdYes)); },
                            [&] { answers.push_back(dlg.MessageBox(SJ("ユーザーIDを入力して下さい。"))); },
                            [&] { boxes.push_back(steps.AnswerBox(kIdOk)); },
                            [&] { answers.push_back(AfxMessageBox(SJ("IDが無効です。"))); },
                            [&] { boxes.push_back(steps.AnswerBox(kIdOk)); },
                            [&] { dlg.EndDialog(kIdOk); }});
    dlg.DoModal();
    EXPECT_EQ(answers, (std::vector<int>{kIdNo, kIdYes, kIdOk, kIdOk}));
    // This has to be fatal, since the lines below index up to boxes[3].
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].strText, "チャットを終了しますか？");
    EXPECT_EQ(boxes[0].strCaption, "プログラム終了");
    EXPECT_EQ(boxes[2].strText, "ユーザーIDを入力して下さい。");
    EXPECT_EQ(boxes[2].strCaption, "Kovalt") << "no caption given: the program's name";
    EXPECT_EQ(boxes[2].nIcon, 0u);
    EXPECT_EQ(boxes[3].strCaption, "Kovalt");
    EXPECT_EQ(boxes[3].nIcon, kBoxIconExclamation) << "the application's OK box warns";
}

// Steps run in the inner dialog's loop too: the second one while it is up.
TEST(DialogServices, QuittingEndsEveryRunningDialogWithTheExitCode)
{
    // An inner dialog has to end on a quit whether or not the outer one is its parent, so both
    // forms run through the same steps.
    for (bool bOwned : {false, true}) {
        SCOPED_TRACE(bOwned ? "owned" : "not owned");
        CTestApp app;
        CSampleDlg outer;
        CSampleDlg inner(bOwned ? &outer : nullptr);
        int nInnerResult = 0;
        // The first step stays blocked in inner.DoModal while the second posts the quit from the
        // inner loop. The inner dialog then returns -1 to the first step, and the outer one ends
        // with -1 in turn. nInnerResult starts at 0, so the -1 below can only come from that
        // return.
        CModalSteps steps(outer, {[&] { nInnerResult = inner.DoModal(); }, [&] { AfxPostQuitMessage(3); }});
        EXPECT_EQ(outer.DoModal(), -1);
        EXPECT_EQ(nInnerResult, -1);
        EXPECT_EQ(outer.nDestroys + inner.nDestroys, 2) << "OnDestroy still runs";
        EXPECT_EQ(app.GetExitCode(), 3);
    }
}

TEST(DialogServices, AcceleratorsReachMenuItemsAndCommands)
{
    CSampleDlg dlg;
    // The two keys take different routes: 16 is the id of an item in the system menu and arrives
    // in sysCommands, while IDC_SEND is a control's command and arrives in commands.
    const SAccelerator keys[] = {{kKeyF1, 16}, {kKeyF1 + 1, IDC_SEND}};
    dlg.onInit = [&](CSampleDlg& d) {
        d.GetSystemMenu()->AppendMenu(kMenuSeparator);
        d.GetSystemMenu()->AppendMenu(kMenuString, 16, "about");
        d.LoadAccelTable(keys);
    };
    CModalSteps steps(dlg, {[&] { steps.PressKey(IDC_LINE, kKeyF1); },
                            [&] { steps.PressKey(IDC_LINE, kKeyF1 + 1); },
                            [&] { steps.PressKey(IDC_LINE, kKeyF1, CModalSteps::kShift); },
                            [&] {
                                EXPECT_EQ(dlg.sysCommands, std::vector<UINT>{16})
                                    << "an item of the menu, and only the key alone";
                                EXPECT_EQ(dlg.commands, std::vector<int>{IDC_SEND});
                                dlg.EndDialog(kIdOk);
                            }});
    dlg.DoModal();
}

} // namespace
