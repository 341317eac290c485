/*
 * Builds the per-user folder path by joining the roaming data folder from the environment with the
 * program's name, converted from CP932. An empty path means that no usable base was found, and
 * UnknownUserDataFolderReason words that case for the user. Nothing here creates the folder.
 */
#include "platform/net/UserDataFolder.h"

#include "platform/net/detail/UserDataPlace.h"
#include "platform/net/win32/WideText.h"

#include <windows.h>

namespace fs = std::filesystem;

namespace {

// %APPDATA%, the user's roaming application data; nothing when it is unset
// or relative.
fs::path RoamingAppData()
{
    const DWORD nLength = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (nLength == 0)
        return {};
    std::wstring value(nLength, L'\0');
    // The measuring call counts the terminating null while this one returns the length without it,
    // so the resize drops the extra character.
    value.resize(GetEnvironmentVariableW(L"APPDATA", value.data(), nLength));
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

} // namespace

fs::path UserDataFolder(const std::string& strAppName)
{
    const fs::path appData = RoamingAppData();
    return appData.empty() ? fs::path() : appData / WideFromCp932(strAppName);
}

const char* UnknownUserDataFolderReason() { return "APPDATA is not an absolute path"; }

std::string UserDataUsage(const std::string& strAppName)
{
    return "  --user-data     work in the per-user data folder (%APPDATA%\\" + strAppName + "),\n"
           "                  made on first use, instead of the current folder\n";
}
