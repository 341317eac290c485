/*
 * Runs the server in the foreground from the current folder, or prints its key's fingerprint.
 * Start-up goes through sockets, accounts, identity, encryption rules and listening in that order,
 * and a failure at a checked step prints its reason on standard error and returns 1. After that
 * the event loop holds the thread until it is stopped, and the server is shut down through the
 * callback given to it.
 */
#include "server/host/HeadlessServer.h"

#include "platform/net/RunLoop.h"
#include "platform/net/SocketError.h"
#include "platform/net/SocketLibrary.h"
#include "platform/tls/TlsIdentity.h"
#include "protocol/Cp932.h"
#include "resources/ServerDialogs.h"
#include "server/host/ChatServer.h"
#include "server/host/CommandLine.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

// One UTF-8 line with the local time in front, flushed at once so that a
// pipe sees every event as it happens.
void PrintLogLine(const std::string& line)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    // Log lines arrive in CP932, the server's own encoding, and are converted only here, at the
    // output.
    std::printf("%s %s\n", stamp, cp932::ToUtf8(line).c_str());
    std::fflush(stdout);
}

void PrintError(const std::string& what)
{
    std::fprintf(stderr, "Kovalt: %s\n", what.c_str());
}

} // namespace

int RunHeadless(int argc, char** argv, const SCommandLine& line)
{
    // Declared before the server, so destroyed after it: the server never outlives the loop it
    // runs on.
    CRunLoop loop(argc, argv);
    if (!AfxSocketInit()) {
        PrintError(ServerString(IDS_SOCKETS_INIT_FAILED));
        return 1;
    }
    CChatServer server(std::filesystem::current_path(), PrintLogLine);
    server.PrepareAccounts();
    // An empty reason means success; otherwise the text is CP932 and is converted for the console.
    if (const std::string reason = server.PrepareIdentity(); !reason.empty()) {
        PrintError(cp932::ToUtf8(reason));
        return 1;
    }
    // Set before listening starts, so that the first client already falls under the rule.
    server.SetEncryptionRules(line.bRequireEncryption);
    // Zero means listening; any other value is the error code that the message spells out.
    if (const int nError = server.StartListening(line.nPort)) {
        PrintError("cannot listen on port " + std::to_string(line.nPort) + ": " +
                   cp932::ToUtf8(GetSocketErrorText(nError)));
        return 1;
    }
    if (line.bDiscovery)
        server.StartAnswering();
    return loop.RunUntilStopped([&] { server.Shutdown(); });
}

int PrintFingerprint(int argc, char** argv)
{
    // Like the headless server, it writes to the console it was started from.
    CRunLoop loop(argc, argv);
    const CTlsIdentity::SLoaded loaded = CTlsIdentity::LoadOrCreate(std::filesystem::current_path());
    if (!loaded.pIdentity) {
        PrintError(cp932::ToUtf8(loaded.strError));
        return 1;
    }
    std::printf("%s\n", loaded.pIdentity->Fingerprint().Digits().c_str());
    return 0;
}
