// Windows' side of what a dialog offers: the system menu's about item and
// F1, and the save dialog's filter.
#include "ModalSteps.h"
#include "SampleDialog.h"
#include "platform/ui/MainDialog.h"
#include "platform/ui/win32/FilterString.h"
#include "platform/ui/win32/Windows.h"
#include "protocol/Cp932.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// Two separate tests: one runs a main dialog under timed steps and counts how often its about
// command fires, the other compares filter strings with literals. The count lives in a global
// because the dialog takes a plain callback, so the test clears it before the steps start.
constexpr UINT kAboutCommand = 16;
int g_nAboutBoxes = 0;

void CountAboutBox(CDialog*) { ++g_nAboutBoxes; }

class CSampleMainDlg : public CMainDialog {
public:
    CSampleMainDlg() : CMainDialog(kSampleDlg, {128, kAboutCommand, SJ("Kovalt のﾊﾞｰｼﾞｮﾝ情報(&A)..."), CountAboutBox})
    {
        LoadAccelTable(kKeys);
        // Counted rather than acted on, so the test can tell that Esc ran no cancel command.
        MapCommand(kIdCancel, [this] { ++nCancels; });
    }
    int nCancels = 0;

private:
    static constexpr SAccelerator kKeys[] = {{kKeyF1, kAboutCommand}};
};

std::wstring MenuText(HMENU hMenu, int nPos)
{
    wchar_t text[128] = {};
    GetMenuStringW(hMenu, static_cast<UINT>(nPos), text, 128, MF_BYPOSITION);
    return text;
}

TEST(Win32DialogServices, TheAboutItemEndsTheSystemMenuAndF1AndTheMenuRunTheAboutBox)
{
    CSampleMainDlg dlg;
    g_nAboutBoxes = 0;
    CModalSteps steps(dlg, {[&] {
                                HMENU hMenu = GetSystemMenu(dlg.GetSafeHwnd(), FALSE);
                                // Positions start at 0. A failed count of -1 gives -2 here, which
                                // the next check stops; it also keeps nLast - 1 a valid position.
                                int nLast = GetMenuItemCount(hMenu) - 1;
                                ASSERT_GT(nLast, 0);
                                EXPECT_EQ(GetMenuItemID(hMenu, nLast), kAboutCommand);
                                EXPECT_EQ(MenuText(hMenu, nLast), L"Kovalt のﾊﾞｰｼﾞｮﾝ情報(&A)...\tF1");
                                EXPECT_EQ(GetMenuState(hMenu, static_cast<UINT>(nLast - 1), MF_BYPOSITION) & MF_SEPARATOR,
                                          UINT(MF_SEPARATOR));
                                // Sent, not posted: the handler has run by the next line, so the
                                // count is already 1.
                                SendMessageW(dlg.GetSafeHwnd(), WM_SYSCOMMAND, kAboutCommand, 0);
                                EXPECT_EQ(g_nAboutBoxes, 1);
                                // Posted, so that the keys pass through the dialog's message loop,
                                // where accelerators are looked up; the next step sees their
                                // effect.
                                PostMessageW(dlg.GetDlgItem(IDC_LINE), WM_KEYDOWN, VK_F1, 1);
                                PostMessageW(dlg.GetDlgItem(IDC_LINE), WM_KEYDOWN, VK_ESCAPE, 1);
                            },
                            [&] {
                                EXPECT_EQ(g_nAboutBoxes, 2) << "F1";
                                EXPECT_EQ(dlg.nCancels, 0) << "Esc does not end a main window";
                                dlg.EndDialog(kIdOk);
                            }});
    EXPECT_EQ(dlg.DoModal(), kIdOk);
}

TEST(Win32DialogServices, TheSaveDialogsFilterIsPairsOfNullEndedStrings)
{
    struct Case {
        const char* name;
        std::string filter;
        std::wstring expected;
    };
    // The s suffix keeps the embedded nulls, at the first of which a plain literal would end. In
    // the second case "Nothing" has an empty pattern and its pair is dropped, while "Last" counts
    // without a closing bar.
    const Case cases[] = {
        {"the client's", SJ("テキスト　 (*.txt)|*.txt| All Files (*.*)|*.*|"),
         L"テキスト　 (*.txt)\0*.txt\0 All Files (*.*)\0*.*\0\0"s},
        {"several patterns, an empty entry, no last bar", "Logs|*.log;*.txt|Nothing||Last|*.x",
         L"Logs\0*.log;*.txt\0Last\0*.x\0\0"s},
        {"nothing", "", L"\0"s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterString(c.filter), c.expected) << c.name;
}

} // namespace
