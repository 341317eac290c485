// Windows' side of the dialogs' keys: the default button as the dialog
// manager knows it, the first tab stop's focus, and owned dialogs.
#include "ModalSteps.h"
#include "SampleDialog.h"
#include "platform/ui/win32/Windows.h"

#include <gtest/gtest.h>

namespace {

// A key for a dialog that no steps drive.
void PressKey(CDialog& dlg, int nID, WPARAM nKey)
{
    dlg.GotoDlgCtrl(nID);
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(nID));
    PostMessageW(GetFocus(), WM_KEYDOWN, nKey, 1);
    PostMessageW(GetFocus(), WM_KEYUP, nKey, 1 | (3u << 30));
}

TEST(Win32DialogKeys, SetDefIdTellsTheDialogManagerWhichButtonIsDefault)
{
    CSampleDlg dlg;
    dlg.onInit = [](CSampleDlg& d) { d.SetDefID(IDC_SEND); };
    CModalSteps steps(dlg, {[&] {
        HWND hDlg = dlg.GetSafeHwnd();
        EXPECT_EQ(SendMessageW(hDlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDC_SEND, DC_HASDEFID));
        auto typeOf = [&](int nID) { return GetWindowLongPtrW(dlg.GetDlgItem(nID), GWL_STYLE) & BS_TYPEMASK; };
        EXPECT_EQ(typeOf(IDC_CONNECT), BS_PUSHBUTTON);
        dlg.SetDefID(IDC_CONNECT);
        EXPECT_EQ(SendMessageW(hDlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDC_CONNECT, DC_HASDEFID));
        EXPECT_EQ(typeOf(IDC_SEND), BS_PUSHBUTTON);
        dlg.EndDialog(kIdOk);
    }});
    dlg.DoModal();
}

// Steps run in the owned dialog's loop too: the second one while it is up.
TEST(Win32DialogKeys, TheFirstTabStopHasTheFocusAndTheOwnerWaitsForAnOwnedDialog)
{
    CSampleDlg owner;
    CSampleDlg owned(&owner);
    CModalSteps steps(owner, {[&] {
                                  EXPECT_EQ(GetFocus(), owner.GetDlgItem(IDC_LINE));
                                  EXPECT_EQ(owned.DoModal(), kIdCancel);
                                  EXPECT_TRUE(IsWindowEnabled(owner.GetSafeHwnd())) << "again once it ends";
                              },
                              [&] {
                                  EXPECT_EQ(GetWindow(owned.GetSafeHwnd(), GW_OWNER), owner.GetSafeHwnd());
                                  EXPECT_FALSE(IsWindowEnabled(owner.GetSafeHwnd()));
                                  PressKey(owned, IDC_LINE, VK_ESCAPE);
                              },
                              [&] { owner.EndDialog(kIdOk); }});
    EXPECT_EQ(owner.DoModal(), kIdOk);
}

} // namespace
