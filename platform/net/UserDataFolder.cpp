/*
 * Makes a program's per-user folder its working directory, creating it if needed; the start-up
 * variant also prints the reason for a failure.
 */
#include "platform/net/UserDataFolder.h"

#include "platform/net/detail/UserDataPlace.h"

#include <cstdio>

namespace fs = std::filesystem;

bool EnterUserDataFolder(const std::string& strAppName, std::string& strError)
{
    const fs::path folder = UserDataFolder(strAppName);
    if (folder.empty()) {
        strError = UnknownUserDataFolderReason();
        return false;
    }
    // create_directories returns true only when it made the folder, so one that exists keeps its
    // permissions; false with ec clear is no failure. The directory changes last, after every step
    // that can fail before it.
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
