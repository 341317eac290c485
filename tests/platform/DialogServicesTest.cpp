// What a dialog offers around its controls, on every backend: quitting
// and the accelerators.
#include "ModalSteps.h"
#include "SampleDialog.h"
#include "TestApp.h"

#include <gtest/gtest.h>

namespace {

// Steps run in the inner dialog's loop too: the second one while it is up.
TEST(DialogServices, QuittingEndsEveryRunningDialogWithTheExitCode)
{
    for (bool bOwned : {false, true}) {
        SCOPED_TRACE(bOwned ? "owned" : "not owned");
        CTestApp app;
        CSampleDlg outer;
        CSampleDlg inner(bOwned ? &outer : nullptr);
        int nInnerResult = 0;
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
    const SAccelerator keys[] = {{VK_F1, 16}, {VK_F1 + 1, IDC_SEND}};
    dlg.onInit = [&](CSampleDlg& d) {
        d.GetSystemMenu()->AppendMenu(MF_SEPARATOR);
        d.GetSystemMenu()->AppendMenu(MF_STRING, 16, "about");
        d.LoadAccelTable(keys);
    };
    CModalSteps steps(dlg, {[&] { steps.PressKey(IDC_LINE, VK_F1); },
                            [&] { steps.PressKey(IDC_LINE, VK_F1 + 1); },
                            [&] { steps.PressKey(IDC_LINE, VK_F1, CModalSteps::kShift); },
                            [&] {
                                EXPECT_EQ(dlg.sysCommands, std::vector<UINT>{16})
                                    << "an item of the menu, and only the key alone";
                                EXPECT_EQ(dlg.commands, std::vector<int>{IDC_SEND});
                                dlg.EndDialog(IDOK);
                            }});
    dlg.DoModal();
}

} // namespace
