// Text at the screen: CP932 to window text and back by code page 932,
// appending with one scroll, limits in CP932 bytes, EN_CHANGE, list boxes
// and radio buttons on Windows' controls.
#include "ModalSteps.h"
#include "SampleDialog.h"
#include "platform/ui/win32/EditChanges.h"
#include "platform/ui/win32/Windows.h"
#include "protocol/Cp932.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs check inside a running sample dialog, then ends it.
void WhileRunning(CSampleDlg& dlg, const std::function<void()>& check)
{
    CModalSteps steps(dlg, {[&] {
        check();
        dlg.EndDialog(IDOK);
    }});
    dlg.DoModal();
}

void Type(HWND hEdit, std::wstring_view text)
{
    for (wchar_t ch : text)
        SendMessageW(hEdit, WM_CHAR, ch, 1);
}

TEST(Win32DialogText, JapaneseCrossesToTheWindowAndBack)
{
    struct Case {
        const char* name;
        std::string sjis;
        std::wstring screen;
    };
    const Case cases[] = {
        {"half-width katakana", "\xBF\xB9\xAF\xC4", L"ｿｹｯﾄ"},
        {"wave dash of CP932", "\x81\x60", L"～"},
        {"IBM extension", "\xFB\xFC", L"髙"},
        {"mixed", SJ("髙橋です～ｿｹｯﾄ"), L"髙橋です～ｿｹｯﾄ"},
    };
    CSampleDlg dlg;
    WhileRunning(dlg, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            dlg.SetDlgItemText(IDC_LINE, c.sjis);
            EXPECT_EQ(WindowText(dlg.GetDlgItem(IDC_LINE)), c.screen);
            SetWindowTextW(dlg.GetDlgItem(IDC_PASSWORD), c.screen.c_str());
            EXPECT_EQ(dlg.GetDlgItemText(IDC_PASSWORD), c.sjis);
            EXPECT_EQ(cp932::ToUtf8(dlg.GetDlgItemText(IDC_LINE)), cp932::ToUtf8(c.sjis))
                << "Windows' code page 932 and the protocol's agree";
        }
        SetWindowTextW(dlg.GetDlgItem(IDC_LINE), L"a😀b");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_LINE), "a?b") << "what CP932 cannot hold";
        std::string lines = SJ("一行目\r\n二行目");
        dlg.SetDlgItemText(IDC_NOTES, lines);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_NOTES), lines);
        EXPECT_EQ(SendMessageW(dlg.GetDlgItem(IDC_NOTES), EM_GETLINECOUNT, 0, 0), 2);
        dlg.SetWindowText(SJ("題名ｿｹｯﾄ"));
        EXPECT_EQ(WindowText(dlg.GetSafeHwnd()), L"題名ｿｹｯﾄ");
        EXPECT_EQ(dlg.GetWindowText(), SJ("題名ｿｹｯﾄ"));
    });
}

TEST(Win32DialogText, LimitTextCountsCp932Bytes)
{
    CSampleDlg dlg;
    int nChanges = 0;
    dlg.MapNotify(IDC_LINE, EN_CHANGE, [&] { ++nChanges; });
    WhileRunning(dlg, [&] {
        HWND hEdit = dlg.GetDlgItem(IDC_LINE);
        dlg.SetDlgItemText(IDC_LINE, "");
        CEdit edit;
        edit.Bind(hEdit, IDC_LINE, ECtlKind::Edit);
        edit.LimitText(7);
        nChanges = 0;
        Type(hEdit, L"ｿｹｯﾄ髙"); // 4 + 2 bytes
        EXPECT_EQ(dlg.GetDlgItemText(IDC_LINE), SJ("ｿｹｯﾄ髙"));
        Type(hEdit, L"髙"); // 8 bytes: refused
        EXPECT_EQ(dlg.GetDlgItemText(IDC_LINE), SJ("ｿｹｯﾄ髙"));
        Type(hEdit, L"a"); // 7 bytes: taken
        EXPECT_EQ(dlg.GetDlgItemText(IDC_LINE), SJ("ｿｹｯﾄ髙a"));
        EXPECT_EQ(nChanges, 6) << "one per character taken, none for the refused one";
        DWORD nStart = 0, nEnd = 0;
        SendMessageW(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
        EXPECT_EQ(nEnd, 6u) << "the caret after the last character";
        dlg.SetDlgItemText(IDC_LINE, SJ("プログラムの長い文"));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_LINE), SJ("プログラムの長い文")) << "the program's text stands";
    });
}

TEST(Win32DialogText, EveryChangeOfAnEditsTextIsNotifiedOnce)
{
    CSampleDlg dlg;
    std::map<int, int> changes;
    for (int nID : {IDC_LINE, IDC_INPUT, IDC_NOTES})
        dlg.MapNotify(nID, EN_CHANGE, [&changes, nID] { ++changes[nID]; });
    WhileRunning(dlg, [&] {
        changes.clear();
        dlg.SetDlgItemText(IDC_LINE, "1");
        dlg.SetDlgItemText(IDC_INPUT, SJ("複数行\r\nです"));
        dlg.m_editNotes.SetWindowText("x");
        Type(dlg.GetDlgItem(IDC_NOTES), L"y");
        EXPECT_EQ(changes, (std::map<int, int>{{IDC_LINE, 1}, {IDC_INPUT, 1}, {IDC_NOTES, 2}}));
    });
}

TEST(Win32DialogText, AppendedTextGoesInAsOneChangeAndShowsTheEnd)
{
    CSampleDlg dlg;
    int nChanges = 0;
    dlg.MapNotify(IDC_NOTES, EN_CHANGE, [&] { ++nChanges; });
    WhileRunning(dlg, [&] {
        HWND hNotes = dlg.GetDlgItem(IDC_NOTES);
        std::string all;
        for (int n = 0; n < 30; ++n) {
            std::string line = SJ("ｿｹｯﾄ") + std::to_string(n) + "\r\n";
            dlg.m_editNotes.AppendText(line);
            all += line;
        }
        EXPECT_EQ(nChanges, 30);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_NOTES), all);
        DWORD nStart = 0, nEnd = 0;
        SendMessageW(hNotes, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
        auto nLength = static_cast<DWORD>(GetWindowTextLengthW(hNotes));
        EXPECT_EQ(std::pair(nStart, nEnd), std::pair(nLength, nLength)) << "caret at the end, nothing selected";
        EXPECT_GT(SendMessageW(hNotes, EM_GETFIRSTVISIBLELINE, 0, 0), 20) << "scrolled to the end";
        CEdit line;
        line.Bind(dlg.GetDlgItem(IDC_LINE), IDC_LINE, ECtlKind::Edit);
        EXPECT_THROW(line.AppendText("x"), std::logic_error);
    });
}

TEST(Win32DialogText, ListBoxKeepsLinesInOrderAndRadioButtonsTheirGroup)
{
    CSampleDlg dlg;
    WhileRunning(dlg, [&] {
        EXPECT_EQ(dlg.m_listLog.AddString(SJ("ｿｹｯﾄ接続")), 0);
        EXPECT_EQ(dlg.m_listLog.AddString("a"), 1) << "appended, not sorted";
        EXPECT_EQ(dlg.m_listLog.GetCount(), 2);
        EXPECT_EQ(dlg.m_listLog.GetText(0), SJ("ｿｹｯﾄ接続"));
        EXPECT_THROW(dlg.m_listLog.GetText(2), std::out_of_range);
        EXPECT_FALSE(dlg.m_listLog.SetTabStops(std::vector<int>{20})) << "made without LBS_USETABSTOPS";
        dlg.CheckDlgButton(IDC_STYLE_B, BST_CHECKED);
        SendMessageW(dlg.GetDlgItem(IDC_STYLE_C), BM_CLICK, 0, 0);
        auto checked = [&](int nID) { return SendMessageW(dlg.GetDlgItem(nID), BM_GETCHECK, 0, 0) == BST_CHECKED; };
        EXPECT_FALSE(checked(IDC_STYLE_B)) << "a click clears the others of its group";
        EXPECT_TRUE(checked(IDC_STYLE_C));
        EXPECT_EQ(dlg.commands, std::vector<int>{IDC_STYLE_C});
    });
}

} // namespace
