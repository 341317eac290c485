#include "platform/net/UserDataFolder.h"

#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// The XDG base directory rules ignore a relative path in these variables.
fs::path AbsolutePathFrom(const char* pszVariable)
{
    const char* pszValue = std::getenv(pszVariable);
    if (pszValue == nullptr)
        return {};
    fs::path path(pszValue);
    return path.is_absolute() ? path : fs::path();
}

} // namespace

fs::path UserDataFolder(const std::string& strAppName)
{
    if (const fs::path data = AbsolutePathFrom("XDG_DATA_HOME"); !data.empty())
        return data / strAppName;
    if (const fs::path home = AbsolutePathFrom("HOME"); !home.empty())
        return home / ".local" / "share" / strAppName;
    return {};
}

bool EnterUserDataFolder(const std::string& strAppName, std::string& strError)
{
    const fs::path folder = UserDataFolder(strAppName);
    if (folder.empty()) {
        strError = "neither XDG_DATA_HOME nor HOME is an absolute path";
        return false;
    }
    std::error_code ec;
    // The server's folder holds password hashes, the client's the user's ID.
    if (fs::create_directories(folder, ec))
        fs::permissions(folder, fs::perms::owner_all, ec);
    if (!ec)
        fs::current_path(folder, ec);
    if (ec) {
        strError = folder.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool StartInUserDataFolder(const std::string& strAppName, const std::string& strProgram)
{
    std::string strError;
    if (EnterUserDataFolder(strAppName, strError))
        return true;
    std::fprintf(stderr, "%s: cannot work in the user data folder: %s\n", strProgram.c_str(),
                 strError.c_str());
    return false;
}

std::string UserDataUsage(const std::string& strAppName)
{
    return "  --user-data     work in the per-user data folder ($XDG_DATA_HOME/" + strAppName + ",\n"
           "                  by default ~/.local/share/" + strAppName + "), made on first use,\n"
           "                  instead of the current folder; the menu entry uses it\n";
}
