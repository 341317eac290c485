// Shows the client's window with Japanese text in its controls, to look at
// (and photograph) under Xvfb and Wine:
//   xvfb-run scripts/wine-run build-windows/tests/platform_win32_sample.exe [milliseconds]
#include "TestApp.h"
#include "protocol/Cp932.h"
#include "resources/ClientDialogs.h"
#include "platform/ui/win32/Windows.h"

#include <cstdlib>

namespace {

class CSampleWnd : public CDialog {
public:
    explicit CSampleWnd(UINT nShowMs) : CDialog(kClientDlg), m_nShowMs(nShowMs) {}

protected:
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        for (const SControlRow& row : kClientDlg.rows) {
            if (row.kind == ECtlKind::Edit && !(row.style & CTL_HIDDEN))
                SetDlgItemText(row.nID, SJ("ｿｹｯﾄ～髙橋です"));
        }
        SetTimer(GetSafeHwnd(), 1, m_nShowMs, &OnTimeUp);
        return true;
    }

private:
    static void CALLBACK OnTimeUp(HWND hWnd, UINT, UINT_PTR, DWORD) { FromHandle(hWnd)->EndDialog(IDOK); }
    UINT m_nShowMs;
};

} // namespace

int main(int argc, char** argv)
{
    CTestApp app;
    CSampleWnd wnd(argc > 1 ? static_cast<UINT>(std::atoi(argv[1])) : 5000);
    return wnd.DoModal() == IDOK ? 0 : 1;
}
