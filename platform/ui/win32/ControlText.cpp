/*
 * Reads and sets control text by window class: list boxes are skipped both ways, and edits are set
 * through SetEditText.
 */
#include "platform/ui/win32/ControlText.h"

#include "platform/ui/win32/EditChanges.h"
#include "platform/ui/win32/ScreenText.h"

bool IsClass(HWND hWnd, const wchar_t* pszClass)
{
    // If the class name cannot be read, the buffer stays empty and matches no real class.
    wchar_t name[32] = {};
    GetClassNameW(hWnd, name, 32);
    return lstrcmpiW(name, pszClass) == 0;
}

std::string GetControlText(HWND hControl)
{
    if (IsClass(hControl, L"ListBox"))
        return {};
    return FromScreen(WindowText(hControl));
}

void SetControlText(HWND hControl, std::string_view sjis)
{
    if (IsClass(hControl, L"ListBox"))
        return;
    if (IsClass(hControl, L"Edit"))
        SetEditText(hControl, ToScreen(sjis));
    else
        SetWindowTextW(hControl, ToScreen(sjis).c_str());
}
