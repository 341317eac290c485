/*
 * Picks the face for a dialog's text, makes the font for a given DPI, and finds that DPI. CDialog
 * chooses the face once, while creating its window, and keeps it; a later DPI change only makes a
 * new font from the kept face. Whether a face exists is asked of GDI, by enumerating that one name
 * on the screen's device context.
 */
#include "platform/ui/win32/DialogFont.h"

#include "platform/ui/win32/ScreenText.h"
#include "platform/ui/win32/Windows.h"

namespace {

int CALLBACK OnFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM lParam)
{
    *reinterpret_cast<bool*>(lParam) = true;
    return 0; // one is enough
}

} // namespace

bool IsFaceInstalled(const std::wstring& face)
{
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    // copy writes no null of its own; the zeroed struct and the LF_FACESIZE - 1 bound keep the
    // name terminated.
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    bool bFound = false;
    HDC hdc = GetDC(nullptr);
    EnumFontFamiliesExW(hdc, &lf, &OnFamily, reinterpret_cast<LPARAM>(&bFound), 0);
    ReleaseDC(nullptr, hdc);
    return bFound;
}

std::wstring DialogFace(const char* pszFace)
{
    std::wstring face = FromTemplate(pszFace);
    for (const std::wstring& candidate : {face, std::wstring(L"Yu Gothic UI"), std::wstring(L"Meiryo UI"),
                                          std::wstring(L"IPAPGothic"), std::wstring(L"IPAGothic")}) {
        if (IsFaceInstalled(candidate))
            return candidate;
    }
    return face;
}

HFONT CreateTextFont(const std::wstring& face, int nPointSize, int nDpi)
{
    LOGFONTW lf{};
    // A negative height asks for character height, without the internal leading. Adding 36, half
    // of 72, rounds: 11 points at 96 dpi give (1056 + 36) / 72 = 15, where plain division gives
    // 14.
    lf.lfHeight = -((nPointSize * nDpi + 36) / 72); // points to pixels, rounded
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET; // Japanese, should the face be missing
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

// Both calls are looked up, not imported, so that the programs still start
// on a Windows that lacks them.
int DpiOf(HWND hWnd)
{
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto pGetDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (pGetDpiForWindow) {
        // It gives 0 for an invalid window, and the screen's DPI then serves instead.
        if (UINT nDpi = pGetDpiForWindow(hWnd))
            return static_cast<int>(nDpi);
    }
    HDC hdc = GetDC(nullptr);
    const int nDpi = GetDeviceCaps(hdc, LOGPIXELSY);
    ReleaseDC(nullptr, hdc);
    return nDpi;
}

void KeepFontOnDpiChange(HWND hControl)
{
    constexpr int kDisableFontUpdate = 1; // DCDC_DISABLE_FONT_UPDATE
    using SetBehaviorFn = BOOL(WINAPI*)(HWND, int, int);
    static const auto pSetBehavior = reinterpret_cast<SetBehaviorFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetDialogControlDpiChangeBehavior")));
    if (pSetBehavior)
        pSetBehavior(hControl, kDisableFontUpdate, kDisableFontUpdate);
}
