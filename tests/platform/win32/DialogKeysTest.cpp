// Enter, Esc, the default button and the close box on Windows' dialogs.
#include "ModalSteps.h"
#include "SampleDialog.h"
#include "platform/ui/win32/Windows.h"

#include <gtest/gtest.h>

namespace {

void PressKey(CDialog& dlg, int nID, WPARAM nKey)
{
    dlg.GotoDlgCtrl(nID);
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(nID));
    PostMessageW(GetFocus(), WM_KEYDOWN, nKey, 1);
    PostMessageW(GetFocus(), WM_KEYUP, nKey, 1 | (3u << 30));
}

TEST(Win32DialogKeys, EnterPressesTheDefaultButtonUnlessAnEditTakesIt)
{
    struct Case {
        const char* name;
        int nFocus;
        std::vector<int> commands;
    };
    const Case cases[] = {
        {"single-line edit", IDC_LINE, {IDC_SEND}},
        {"multi-line edit without returns", IDC_INPUT, {IDC_SEND}},
        {"multi-line edit that takes returns", IDC_NOTES, {}},
        {"a focused push button is pressed itself", IDC_CONNECT, {IDC_CONNECT}},
        {"a radio button", IDC_STYLE_A, {IDC_SEND}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSampleDlg dlg;
        dlg.onInit = [](CSampleDlg& d) { d.SendMessage(DM_SETDEFID, IDC_SEND); };
        CModalSteps steps(dlg, {[&] { PressKey(dlg, c.nFocus, VK_RETURN); },
                                [&] {
                                    EXPECT_EQ(dlg.commands, c.commands);
                                    dlg.EndDialog(IDOK);
                                }});
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
}

TEST(Win32DialogKeys, SetDefIdTellsTheDialogManagerWhichButtonIsDefault)
{
    CSampleDlg dlg;
    dlg.onInit = [](CSampleDlg& d) { d.SendMessage(DM_SETDEFID, IDC_SEND); };
    CModalSteps steps(dlg, {[&] {
        HWND hDlg = dlg.GetSafeHwnd();
        EXPECT_EQ(SendMessageW(hDlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDC_SEND, DC_HASDEFID));
        auto typeOf = [&](int nID) { return GetWindowLongPtrW(dlg.GetDlgItem(nID), GWL_STYLE) & BS_TYPEMASK; };
        EXPECT_EQ(typeOf(IDC_SEND), win32style::kDefPushButton) << "drawn with the default frame";
        EXPECT_EQ(typeOf(IDC_CONNECT), BS_PUSHBUTTON);
        dlg.SetDefID(IDC_CONNECT);
        EXPECT_EQ(SendMessageW(hDlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDC_CONNECT, DC_HASDEFID));
        EXPECT_EQ(typeOf(IDC_CONNECT), win32style::kDefPushButton);
        EXPECT_EQ(typeOf(IDC_SEND), BS_PUSHBUTTON);
        dlg.EndDialog(IDOK);
    }});
    dlg.DoModal();
}

TEST(Win32DialogKeys, EscAndTheCloseBoxTakeTheCancelPathUnlessSwallowed)
{
    struct Case {
        const char* name;
        std::function<void(CSampleDlg&)> act;
        bool bSwallowEsc;
        int nCancels;
    };
    const Case cases[] = {
        {"Esc", [](CSampleDlg& d) { PressKey(d, IDC_LINE, VK_ESCAPE); }, false, 1},
        {"Esc swallowed by PreTranslateMessage", [](CSampleDlg& d) { PressKey(d, IDC_LINE, VK_ESCAPE); }, true, 0},
        {"close box", [](CSampleDlg& d) { SendMessageW(d.GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); }, false, 1},
        {"WM_CLOSE", [](CSampleDlg& d) { PostMessageW(d.GetSafeHwnd(), WM_CLOSE, 0, 0); }, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSampleDlg dlg;
        dlg.bSwallowEsc = c.bSwallowEsc;
        std::deque<std::function<void()>> actions{[&] { c.act(dlg); }};
        if (!c.nCancels)
            actions.push_back([&] { dlg.EndDialog(IDOK); });
        CModalSteps steps(dlg, std::move(actions));
        int nResult = dlg.DoModal();
        EXPECT_EQ(dlg.nCancels, c.nCancels);
        EXPECT_EQ(nResult, c.nCancels ? IDCANCEL : IDOK);
    }
}

class COwnedDlg : public CDialog {
public:
    explicit COwnedDlg(CDialog* pParent) : CDialog(kSampleDlg, pParent) {}
};

// Steps run in the owned dialog's loop too: the second one while it is up.
TEST(Win32DialogKeys, TheFirstTabStopHasTheFocusAndTheOwnerWaitsForAnOwnedDialog)
{
    CSampleDlg owner;
    COwnedDlg owned(&owner);
    CModalSteps steps(owner, {[&] {
                                  EXPECT_EQ(GetFocus(), owner.GetDlgItem(IDC_LINE));
                                  EXPECT_EQ(owned.DoModal(), IDCANCEL);
                                  EXPECT_TRUE(IsWindowEnabled(owner.GetSafeHwnd())) << "again once it ends";
                              },
                              [&] {
                                  EXPECT_EQ(GetWindow(owned.GetSafeHwnd(), GW_OWNER), owner.GetSafeHwnd());
                                  EXPECT_FALSE(IsWindowEnabled(owner.GetSafeHwnd()));
                                  PressKey(owned, IDC_LINE, VK_ESCAPE);
                              },
                              [&] { owner.EndDialog(IDOK); }});
    EXPECT_EQ(owner.DoModal(), IDOK);
}

} // namespace
