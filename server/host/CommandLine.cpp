#include "server/host/CommandLine.h"

#include "platform/net/ServiceManager.h"
#include "platform/net/UserDataFolder.h"
#include "protocol/Protocol.h"

#include <charconv>

std::string UsageText(const std::string& strProgram)
{
    return "Usage: " + strProgram + " [--user-data] [--headless [--port N] [--no-discovery]\n"
           "       [--require-encryption] [--max-waiting-per-address N] [--login-wait SECONDS]\n"
           "       [--limit-loopback]]\n"
           "       " + strProgram + " [--user-data] --fingerprint\n"
           "  (no arguments)  open the server window\n"
           "  --headless      serve from the current folder without a window, listening\n"
           "                  at once; log lines go to standard output; SIGINT or\n"
           "                  SIGTERM closes every client and ends the server\n"
           "  --port N        the port to listen on (0-65535, default 3000)\n"
           "  --no-discovery  leave Mirelt's search of the LAN (UDP port 3000) unanswered\n"
           "  --require-encryption\n"
           "                  close every client that does not speak TLS, after its greeting\n"
           "  --max-waiting-per-address N\n"
           "                  connections one address may hold open without having\n"
           "                  logged in or registered (1-10, default 3)\n"
           "  --login-wait SECONDS\n"
           "                  close a connection that has neither logged in nor\n"
           "                  registered after this long (1-86400, default 600)\n"
           "  --limit-loopback\n"
           "                  apply those limits, and the slowing of failed logins,\n"
           "                  to connections from this machine too (for tests)\n"
           "  --fingerprint   print the fingerprint of the server's key (kovalt.key in the\n"
           "                  current folder, made if there is none) and end\n" +
           ServiceUsage() + UserDataUsage("Kovalt") + "  --help          print this text\n";
}

namespace {

bool ParseNumber(const std::string& text, int nMin, int nMax, int& nOut)
{
    int nValue = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), nValue);
    if (ec != std::errc() || end != text.data() + text.size() || nValue < nMin || nValue > nMax)
        return false;
    nOut = nValue;
    return true;
}

// The number after args[k], taken into nOut; k then points at it.
bool TakeNumber(const std::vector<std::string>& args, std::size_t& k, int nMin, int nMax, int& nOut)
{
    if (k + 1 == args.size() || !ParseNumber(args[k + 1], nMin, nMax, nOut))
        return false;
    ++k;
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
    bool bFingerprint = false;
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
            if (!TakeNumber(args, k, 0, 65535, line.nPort))
                return Invalid("--port needs a number from 0 to 65535");
            bHeadlessOnly = true;
        } else if (arg == "--no-discovery") {
            line.bDiscovery = false;
            bHeadlessOnly = true;
        } else if (arg == "--max-waiting-per-address") {
            if (!TakeNumber(args, k, 1, SLoginLimits::kMaxWaitingLimit, line.limits.nMaxWaitingPerAddress))
                return Invalid("--max-waiting-per-address needs a number from 1 to 10");
            bHeadlessOnly = true;
        } else if (arg == "--login-wait") {
            int nSeconds = 0;
            if (!TakeNumber(args, k, 1, SLoginLimits::kMaxLoginWaitSeconds, nSeconds))
                return Invalid("--login-wait needs a number of seconds from 1 to 86400");
            line.limits.loginWait = std::chrono::seconds(nSeconds);
            bHeadlessOnly = true;
        } else if (arg == "--limit-loopback") {
            line.limits.bExemptLoopback = false;
            bHeadlessOnly = true;
        } else if (arg == "--require-encryption") {
            line.bRequireEncryption = true;
            bHeadlessOnly = true;
        } else if (arg == "--fingerprint") {
            bFingerprint = true;
        } else {
            return Invalid("unknown argument: " + arg);
        }
    }
    if (bFingerprint && (bHeadlessOnly || line.mode == SCommandLine::EMode::Headless ||
                         line.mode == SCommandLine::EMode::Service))
        return Invalid("--fingerprint goes with --user-data alone");
    if (bFingerprint)
        line.mode = SCommandLine::EMode::Fingerprint;
    if (bHeadlessOnly && line.mode != SCommandLine::EMode::Headless && line.mode != SCommandLine::EMode::Service)
        return Invalid("--port, --no-discovery, --require-encryption and the limits go with --headless");
    if (line.bUserData && line.mode == SCommandLine::EMode::Service)
        return Invalid("--user-data does not go with --service");
    return line;
}
