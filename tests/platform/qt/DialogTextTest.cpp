// Qt's side of the dialogs' text: what an edit cannot keep in CP932 is not
// shown either.
#include "ModalSteps.h"
#include "protocol/Cp932.h"
#include "SampleDialog.h"

#include <gtest/gtest.h>

namespace {

TEST(QtDialogText, AnEmojiTypedShowsAsTheQuestionMarkKept)
{
    CSampleDlg dlg;
    CModalSteps steps(dlg, {[&] {
        for (int nID : {IDC_LINE, IDC_INPUT}) {
            SCOPED_TRACE(nID);
            dlg.SetDlgItemText(nID, "");
            steps.Commit(nID, "こんにちは\xF0\x9F\x98\x80");
            EXPECT_EQ(dlg.GetDlgItemText(nID), SJ("こんにちは?"));
            EXPECT_EQ(steps.ScreenText(nID), "こんにちは?") << "the screen shows what is kept";
        }
        dlg.EndDialog(kIdOk);
    }});
    dlg.DoModal();
}

} // namespace
