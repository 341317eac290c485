/*
 * Names the program after its executable file, without folder or extension: C:\Apps\Tool.exe gives
 * "Tool".
 */
#include "platform/ui/AppName.h"

#include "platform/ui/win32/ScreenText.h"
#include "platform/ui/win32/Windows.h"

#include <filesystem>

std::string SystemAppName()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return FromScreen(std::filesystem::path(path).stem().wstring());
}
