/*
 * Turns the command line and one environment variable into options, then builds the application
 * and runs it.
 */
#include "client/app/ClientApp.h"
#include "client/app/ClientOptions.h"
#include "platform/net/UserDataFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    const std::string strProgram = std::filesystem::path(argv[0]).filename().string();
    const SClientOptions options = ParseClientOptions({argv + 1, argv + argc}, std::getenv(kNoDiscoveryVariable));
    if (options.bHelp) {
        std::fputs(ClientUsageText(strProgram).c_str(), stdout);
        return 0;
    }
    // Done before the application is built; if it fails, the program ends with 1 and the
    // application never starts.
    if (options.bUserData && !StartInUserDataFolder("Mirelt", strProgram))
        return 1;
    CClientApp app(options.bDiscovery ? CClientDlg::ELanSearch::On : CClientDlg::ELanSearch::Off,
                   {options.bRefusePlain, options.bNoTls});
    // The arguments go on whole, so that Qt finds its own among them.
    return AfxWinMain(app, argc, argv);
}
