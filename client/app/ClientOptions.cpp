/*
 * Turns the command line and one environment-style value into the client's options, and supplies
 * the help text that describes them.
 */
#include "client/app/ClientOptions.h"

#include "platform/net/UserDataFolder.h"

SClientOptions ParseClientOptions(const std::vector<std::string>& args, const char* pszNoDiscovery)
{
    SClientOptions options;
    // Null or empty text leaves discovery on and anything else turns it off, so even "0" does.
    options.bDiscovery = !pszNoDiscovery || !*pszNoDiscovery;
    // Each option can only move away from its starting value, so order and repetition do not
    // matter. Arguments that match nothing are passed over silently.
    for (const std::string& arg : args) {
        options.bHelp = options.bHelp || arg == "--help";
        options.bUserData = options.bUserData || arg == "--user-data";
        options.bDiscovery = options.bDiscovery && arg != "--no-discovery";
        options.bRefusePlain = options.bRefusePlain || arg == "--refuse-plain";
        options.bNoTls = options.bNoTls || arg == "--no-tls";
    }
    return options;
}

std::string ClientUsageText(const std::string& strProgram)
{
    // These option names repeat the strings compared in ParseClientOptions, so a change to one
    // needs the same change in the other.
    return "Usage: " + strProgram + " [--user-data] [--no-discovery] [--refuse-plain] [--no-tls]\n"
           "  (no arguments)  open the client window, working in the current folder\n"
           "  --no-discovery  never search the LAN for servers (UDP broadcast to port\n"
           "                  3000), at start nor on F3; LANCHAT_NO_DISCOVERY=1 does\n"
           "                  the same\n"
           "  --refuse-plain  connect to no server that answers without encryption\n"
           "                  (setting encryption/refusePlain=1 does the same)\n"
           "  --no-tls        connect without encryption, not trying TLS first, for a\n"
           "                  server that takes the TLS hello badly (setting\n"
           "                  encryption/noTls=1); --refuse-plain wins over it\n" +
           UserDataUsage("Mirelt") + "  --help          print this text\n";
}
