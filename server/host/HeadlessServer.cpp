#include "server/host/HeadlessServer.h"

#include "platform/net/RunLoop.h"
#include "platform/net/SocketError.h"
#include "platform/net/SocketLibrary.h"
#include "protocol/Cp932.h"
#include "resources/ServerDialogs.h"
#include "server/host/ChatServer.h"
#include "server/host/LogTime.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// One UTF-8 line with the local time in front, flushed at once so that a
// pipe sees every event as it happens.
void PrintLogLine(const std::string& line)
{
    std::printf("%s %s\n", LogTime().c_str(), cp932::ToUtf8(line).c_str());
    std::fflush(stdout);
}

void PrintError(const std::string& what)
{
    std::fprintf(stderr, "Kovalt: %s\n", what.c_str());
}

} // namespace

int RunHeadless(int argc, char** argv, int nPort, bool bDiscovery, const SLoginLimits& limits)
{
    CRunLoop loop(argc, argv);
    if (!AfxSocketInit()) {
        PrintError(ServerString(IDS_SOCKETS_INIT_FAILED));
        return 1;
    }
    CChatServer server(std::filesystem::current_path(), PrintLogLine, CChatServer::kAcceptPause,
                       CChatServer::kFollowUpPause, {}, limits);
    server.PrepareAccounts();
    if (const int nError = server.StartListening(nPort)) {
        PrintError("cannot listen on port " + std::to_string(nPort) + ": " +
                   cp932::ToUtf8(GetSocketErrorText(nError)));
        return 1;
    }
    if (bDiscovery)
        server.StartAnswering();
    return loop.RunUntilStopped([&] { server.Shutdown(); });
}
