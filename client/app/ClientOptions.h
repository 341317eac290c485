#pragma once
// What Mirelt's command line may ask for. Arguments it does not know are
// left to Qt, which takes its own (-style, -platform, ...) and ignores the rest.
#include <string>
#include <vector>

struct SClientOptions {
    bool bHelp = false;
    bool bUserData = false;  // work in the per-user data folder
    bool bDiscovery = true;  // search the LAN, at start and on F3
    bool bRefusePlain = false;  // connect to no server that answers in plain
    bool bNoTls = false;        // connect in plain, without trying TLS
};

/// Set to anything but empty, it switches the LAN search off, for
/// every Mirelt a test or script starts, as --no-discovery does for one.
inline constexpr const char* kNoDiscoveryVariable = "LANCHAT_NO_DISCOVERY";

// args are the arguments after the program's name; pszNoDiscovery is the
// value of kNoDiscoveryVariable, null when it is not set.
SClientOptions ParseClientOptions(const std::vector<std::string>& args, const char* pszNoDiscovery = nullptr);

// The help text, for the program invoked as strProgram.
std::string ClientUsageText(const std::string& strProgram);
