#include "client/app/ClientOptions.h"

#include "platform/net/UserDataFolder.h"

SClientOptions ParseClientOptions(const std::vector<std::string>& args)
{
    SClientOptions options;
    for (const std::string& arg : args) {
        options.bHelp = options.bHelp || arg == "--help";
        options.bUserData = options.bUserData || arg == "--user-data";
    }
    return options;
}

std::string ClientUsageText(const std::string& strProgram)
{
    return "Usage: " + strProgram + " [--user-data]\n"
           "  (no arguments)  open the client window, working in the current folder\n" +
           UserDataUsage("Mirelt") + "  --help          print this text\n";
}
