// The program's resources as Windows finds them: this test links the
// server's (resources/win32/), as Kovalt.exe does.
#include "TestApp.h"
#include "platform/ui/win32/ScreenText.h"
#include "platform/ui/win32/Windows.h"
#include "protocol/Cp932.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Reads one string from the version resource of the running test program itself. It returns an
// empty string when the resource or the entry is missing, so the comparison then fails.
std::wstring VersionText(const wchar_t* pszName)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::vector<char> info(GetFileVersionInfoSizeW(path, nullptr));
    if (info.empty() || !GetFileVersionInfoW(path, 0, static_cast<DWORD>(info.size()), info.data()))
        return {};
    void* pValue = nullptr;
    UINT nLength = 0;
    // The block is named after a language and a code page, so strings filed under another pair are
    // not found.
    std::wstring key = std::wstring(L"\\StringFileInfo\\041104B0\\") + pszName;
    if (!VerQueryValueW(info.data(), key.c_str(), &pValue, &nLength) || !nLength)
        return {};
    // pValue points into info, so the text has to be copied into the returned string before info
    // goes.
    return static_cast<const wchar_t*>(pValue);
}

TEST(Win32WinApp, TheProgramsIconComesFromItsResources)
{
    CTestApp app;
    HICON hIcon = app.LoadIcon(128);
    ASSERT_NE(hIcon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(hIcon, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
    EXPECT_EQ(bitmap.bmWidth, GetSystemMetrics(SM_CXICON));
    // GetIconInfo makes both bitmaps for its caller, who has to delete them; the icon itself is
    // left alone.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(app.LoadIcon(129), nullptr) << "no such icon";
    EXPECT_EQ(AfxGetAppName(), "Kovalt");
}

TEST(Win32WinApp, TheVersionSpeaksJapaneseAndCarriesTheProjectsVersion)
{
    EXPECT_EQ(VersionText(L"FileDescription"), L"LAN チャット サーバー");
    EXPECT_EQ(VersionText(L"CompanyName"), L"LAN チャット開発チーム");
    EXPECT_EQ(VersionText(L"ProductName"), L"Kovalt");
    EXPECT_EQ(VersionText(L"FileVersion"), L"1.0");
}

} // namespace
