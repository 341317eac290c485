/*
 * Works out the per-user data folder from the environment: XDG_DATA_HOME first, then .local/share
 * under HOME. It only builds the path and creates nothing. When neither variable holds an absolute
 * path the result is empty, and UnknownUserDataFolderReason has the words for that.
 */
#include "platform/net/UserDataFolder.h"

#include "platform/net/detail/UserDataPlace.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// The XDG base directory rules ignore a relative path in these variables.
fs::path AbsolutePathFrom(const char* pszVariable)
{
    const char* pszValue = std::getenv(pszVariable);
    // An unset variable gives null, from which no path may be built.
    if (pszValue == nullptr)
        return {};
    fs::path path(pszValue);
    // A variable that is set but empty is not absolute either, so it counts as unset.
    return path.is_absolute() ? path : fs::path();
}

} // namespace

fs::path UserDataFolder(const std::string& strAppName)
{
    // With XDG_DATA_HOME=/data and the name app this gives /data/app, and HOME is not read.
    if (const fs::path data = AbsolutePathFrom("XDG_DATA_HOME"); !data.empty())
        return data / strAppName;
    if (const fs::path home = AbsolutePathFrom("HOME"); !home.empty())
        return home / ".local" / "share" / strAppName;
    return {};
}

const char* UnknownUserDataFolderReason() { return "neither XDG_DATA_HOME nor HOME is an absolute path"; }

std::string UserDataUsage(const std::string& strAppName)
{
    return "  --user-data     work in the per-user data folder ($XDG_DATA_HOME/" + strAppName + ",\n"
           "                  by default ~/.local/share/" + strAppName + "), made on first use,\n"
           "                  instead of the current folder; the menu entry uses it\n";
}
