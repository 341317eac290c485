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

HFONT CreateTextFont(const std::wstring& face, int nPointSize)
{
    LOGFONTW lf{};
    HDC hdc = GetDC(nullptr);
    lf.lfHeight = -((nPointSize * GetDeviceCaps(hdc, LOGPIXELSY) + 36) / 72); // points to pixels, rounded
    ReleaseDC(nullptr, hdc);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET; // Japanese, should the face be missing
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}
