/*
 * Parses the command line and starts one of the program's modes: help, fingerprint, headless
 * server or, when none of these is asked for, the window.
 */
#include "platform/net/UserDataFolder.h"
#include "server/app/ServerApp.h"
#include "server/core/HeapTrimGuard.h"
#include "server/host/CommandLine.h"
#include "server/host/HeadlessServer.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    CHeapTrimGuard::ShareOneHeap();
    const std::string strProgram = std::filesystem::path(argv[0]).filename().string();
    const SCommandLine line = ParseCommandLine({argv + 1, argv + argc});
    if (line.mode == SCommandLine::EMode::Help) {
        std::fputs(UsageText(strProgram).c_str(), stdout);
        return 0;
    }
    if (line.mode == SCommandLine::EMode::Invalid) {
        std::fprintf(stderr, "%s: %s\n%s", strProgram.c_str(), line.strError.c_str(),
                     UsageText(strProgram).c_str());
        // Usage errors go to stderr with status 2, while requested help goes to stdout with 0.
        return 2;
    }
    // Comes before the modes that work with files, as the window looks for its accounts in the
    // current folder.
    if (line.bUserData && !StartInUserDataFolder("Kovalt", strProgram))
        return 1;
    if (line.mode == SCommandLine::EMode::Fingerprint)
        return PrintFingerprint(argc, argv);
    if (line.mode == SCommandLine::EMode::Headless)
        return RunHeadless(argc, argv, line);
    CServerApp app;
    return AfxWinMain(app, argc, argv);
}
