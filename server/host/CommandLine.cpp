#include "server/host/CommandLine.h"

#include "platform/net/ServiceManager.h"
#include "platform/net/UserDataFolder.h"
#include "protocol/Protocol.h"

#include <charconv>

std::string UsageText(const std::string& strProgram)
{
    return "Usage: " + strProgram + " [--user-data] [--headless [--port N] [--no-discovery]]\n"
           "  (no arguments)  open the server window\n"
           "  --headless      serve from the current folder without a window, listening\n"
           "                  at once; log lines go to standard output; SIGINT or\n"
           "                  SIGTERM closes every client and ends the server\n"
           "  --port N        the port to listen on (0-65535, default 3000)\n"
           "  --no-discovery  leave Mirelt's search of the LAN (UDP port 3000) unanswered\n" +
           ServiceUsage() + UserDataUsage("Kovalt") + "  --help          print this text\n";
}

namespace {

bool ParsePort(const std::string& text, int& nPort)
{
    int nValue = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), nValue);
    if (ec != std::errc() || end != text.data() + text.size() || nValue < 0 || nValue > 65535)
        return false;
    nPort = nValue;
    return true;
}

SCommandLine Invalid(std::string strError)
{
    return {.mode = SCommandLine::EMode::Invalid, .strError = std::move(strError)};
}

} // namespace

SCommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    SCommandLine line;
    bool bHeadlessOnly = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (arg == "--help")
            return {.mode = SCommandLine::EMode::Help, .strError = {}};
        if (arg == "--headless") {
            line.mode = SCommandLine::EMode::Headless;
        } else if (arg == "--service") {
            line.mode = SCommandLine::EMode::Service;
        } else if (arg == "--user-data") {
            line.bUserData = true;
        } else if (arg == "--port") {
            if (k + 1 == args.size() || !ParsePort(args[k + 1], line.nPort))
                return Invalid("--port needs a number from 0 to 65535");
            bHeadlessOnly = true;
            ++k;
        } else if (arg == "--no-discovery") {
            line.bDiscovery = false;
            bHeadlessOnly = true;
        } else {
            return Invalid("unknown argument: " + arg);
        }
    }
    if (bHeadlessOnly && line.mode != SCommandLine::EMode::Headless && line.mode != SCommandLine::EMode::Service)
        return Invalid("--port and --no-discovery go with --headless");
    if (line.bUserData && line.mode == SCommandLine::EMode::Service)
        return Invalid("--user-data does not go with --service");
    return line;
}
