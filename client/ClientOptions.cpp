/*
 * Turns the client's command line into flags and words its usage text.
 */
#include "ClientOptions.h"

SClientOptions ParseClientOptions(const std::vector<std::string>& args)
{
    SClientOptions options;
    for (const std::string& arg : args) {
        // A flag once found stays set, so order and repeats do not matter. An argument must match
        // whole; any other is passed over without an error.
        options.bHelp = options.bHelp || arg == "--help";
        options.bUserData = options.bUserData || arg == "--user-data";
    }
    return options;
}

std::string ClientUsageText(const std::string& strProgram)
{
    return "Usage: " + strProgram + " [--user-data]\n"
           "  (no arguments)  open the client window, working in the current folder\n"
           "  --user-data     work in the per-user data folder ($XDG_DATA_HOME/Mirelt,\n"
           "                  by default ~/.local/share/Mirelt), made on first use,\n"
           "                  instead of the current folder; the menu entry uses it\n"
           "  --help          print this text\n";
}
