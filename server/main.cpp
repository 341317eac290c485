/*
 * Parses the arguments once and lets the resulting mode decide the run: help ends with status 0, a
 * bad command line with 2, and the headless and windowed servers supply their own exit status.
 */
#include "CommandLine.h"
#include "HeadlessServer.h"
#include "ServerApp.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const SCommandLine line = ParseCommandLine({argv + 1, argv + argc});
    switch (line.mode) {
    case SCommandLine::EMode::Help:
        std::fputs(kUsageText, stdout);
        return 0;
    case SCommandLine::EMode::Invalid:
        std::fprintf(stderr, "Kovalt: %s\n%s", line.strError.c_str(), kUsageText);
        return 2;
    case SCommandLine::EMode::Headless:
        return RunHeadless(argc, argv, line.nPort);
    case SCommandLine::EMode::Window:
        break;
    }
    CServerApp app;
    return AfxWinMain(app, argc, argv);
}
