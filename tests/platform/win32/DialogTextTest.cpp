// Windows' side of the dialogs' text: an edit's control tells of text set
// into it in one notification, multi-line or not.
#include "ModalSteps.h"
#include "protocol/Cp932.h"
#include "SampleDialog.h"

#include <gtest/gtest.h>
#include <map>

namespace {

TEST(Win32DialogText, TextSetIntoAnyEditIsNotifiedOnce)
{
    CSampleDlg dlg;
    std::map<int, int> changes;
    for (int nID : {IDC_LINE, IDC_INPUT, IDC_NOTES})
        dlg.MapNotify(nID, kEditChanged, [&changes, nID] { ++changes[nID]; });
    CModalSteps steps(dlg, {[&] {
        changes.clear();
        dlg.SetDlgItemText(IDC_LINE, "1");
        dlg.SetDlgItemText(IDC_INPUT, SJ("複数行\r\nです"));
        dlg.m_editNotes.SetWindowText("x");
        EXPECT_EQ(changes, (std::map<int, int>{{IDC_LINE, 1}, {IDC_INPUT, 1}, {IDC_NOTES, 1}}));
        dlg.EndDialog(kIdOk);
    }});
    dlg.DoModal();
}

} // namespace
