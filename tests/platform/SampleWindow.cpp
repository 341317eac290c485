// A small program that shows a dialog with Japanese text in every kind of
// control, to look at (and photograph) under a real X server or Wine:
//   xvfb-run -s '-screen 0 1024x768x24' build/tests/platform_sample [milliseconds]
//   xvfb-run scripts/wine-run build-windows/tests/platform_sample.exe [milliseconds]
#include "platform/net/Timer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WinApp.h"
#include "protocol/Cp932.h"

#include <chrono>
#include <cstdlib>

namespace {

// DoDataExchange and OnInitDialog name these controls by the same bare numbers, so a number
// changed here has to change there too. The group flag on 1024 makes 1024 to 1027 one set of radio
// buttons.
inline constexpr SControlRow kRows[] = {
    {IDC_STATIC, ECtlKind::GroupBox, "データ送受信", 5, 6, 185, 150, 0},
    {1007, ECtlKind::Edit, "", 9, 18, 177, 100, kCtlBorder | kEditMultiLine | kCtlVScroll | kEditAutoVScroll},
    {IDC_STATIC, ECtlKind::Static, "送信メッセージ", 10, 122, 51, 9, 0},
    {1004, ECtlKind::Edit, "", 9, 132, 157, 20, kCtlTabStop | kCtlBorder | kEditMultiLine | kEditAutoVScroll},
    {1005, ECtlKind::PushButton, "送信", 168, 132, 20, 20, kCtlTabStop},
    {IDC_STATIC, ECtlKind::GroupBox, "プロフィール", 195, 6, 108, 35, 0},
    {IDC_STATIC, ECtlKind::Static, "名前（HN）", 199, 22, 31, 9, 0},
    {1009, ECtlKind::Edit, "", 231, 20, 67, 13, kCtlBorder | kEditReadOnly | kEditAutoHScroll},
    {IDC_STATIC, ECtlKind::GroupBox, "おまけ", 195, 45, 108, 66, 0},
    {1024, ECtlKind::RadioButton, "オプション無し", 202, 57, 57, 10, kCtlGroup},
    {1025, ECtlKind::RadioButton, "じゃよ", 202, 69, 40, 10, 0},
    {1026, ECtlKind::RadioButton, "新潟弁", 202, 81, 40, 10, 0},
    {1027, ECtlKind::RadioButton, "であります", 202, 93, 47, 10, 0},
    {1012, ECtlKind::PushButton, "編集", 276, 86, 21, 20, 0},
    {1003, ECtlKind::ListBox, "", 195, 116, 108, 36, kCtlBorder | kCtlVScroll | kListDisableNoScroll},
};

// The frames end at 303 across (195 + 108) and 156 down (6 + 150), just inside 310 by 160.
inline constexpr SDialogTemplate kSample{102, "Chat クライアントアプリケーション", kDialogFont, 9, 310, 160,
                                        kDlgModalFrame | kDlgCaption | kDlgSysMenu | kDlgAppWindow, kRows};

class CSampleWnd : public CDialog {
public:
    // The timer only receives its callback here. OnInitDialog starts it, so the time counts from
    // the opening of the dialog and not from its construction.
    explicit CSampleWnd(int nShowMs) : CDialog(kSample), m_nShowMs(nShowMs), m_end([this] { EndDialog(kIdOk); }) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, 1007, m_editConversation);
        DDX_Control(pDX, 1003, m_listLog);
    }
    bool OnInitDialog() override
    {
        // m_editConversation and m_listLog are used below, so DoDataExchange must have attached
        // them by the time this call returns.
        CDialog::OnInitDialog();
        SetIcon(AfxGetApp()->LoadIcon(128), true);
        // Half-width kana, the wave dash and circled digits are characters that conversions from
        // CP932 or fonts easily get wrong, so a picture of the window shows such a failure at a
        // glance.
        m_editConversation.SetWindowText(
            SJ("たろう：こんにちは、今日はいい天気ですね。\r\nはなこ：そうですね！ﾊﾝｶｸｶﾅも表示できます。\r\n"
               "じろう：～（波ダッシュ）と①②③も大丈夫？\r\n"));
        SetDlgItemText(1004, SJ("新しいメッセージを入力中…"));
        SetDlgItemText(1009, SJ("たろう"));
        m_listLog.AddString(SJ("接続を待っています。"));
        m_listLog.AddString(SJ("接続要求を受け取りました。"));
        m_listLog.AddString(SJ("接続が完了しました。"));
        // The row of 1005 is an ordinary push button; this call makes it the one Enter presses.
        SetDefID(1005);
        m_end.StartOnce(std::chrono::milliseconds(m_nShowMs));
        return true;
    }

private:
    int m_nShowMs;
    CTimer m_end;
    CEdit m_editConversation;
    CListBox m_listLog;
};

class CSampleApp : public CWinApp {
public:
    explicit CSampleApp(int nShowMs) : CWinApp("Mirelt"), m_nShowMs(nShowMs) {}
    bool InitInstance() override
    {
        CSampleWnd dlg(m_nShowMs);
        // dlg lives on the stack, so the window has to be finished when this call returns.
        // Returning false then tells AfxWinMain, as in MFC, that no message loop is to follow.
        RunMainWindow(dlg);
        return false;
    }

private:
    int m_nShowMs;
};

} // namespace

int main(int argc, char** argv)
{
    // Without an argument the window stays for three seconds. Text that is not a number becomes 0,
    // which makes the closing timer due at once.
    CSampleApp app(argc > 1 ? std::atoi(argv[1]) : 3000);
    return AfxWinMain(app, argc, argv);
}
