/*
 * Turns the argument list into an SCommandLine and acts on none of it; errors come back as the
 * mode Invalid with a text. Arguments are read from left to right, and the first bad one or --help
 * ends the reading. Which options go together is checked after the loop, so their order does not
 * matter.
 */
#include "server/host/CommandLine.h"

#include "platform/net/UserDataFolder.h"
#include "protocol/Protocol.h"

#include <charconv>

std::string UsageText(const std::string& strProgram)
{
    return "Usage: " + strProgram +
           " [--user-data] [--headless [--port N] [--no-discovery] [--require-encryption]]\n"
           "       " + strProgram + " [--user-data] --fingerprint\n"
           "  (no arguments)  open the server window\n"
           "  --headless      serve from the current folder without a window, listening\n"
           "                  at once; log lines go to standard output; SIGINT or\n"
           "                  SIGTERM closes every client and ends the server\n"
           "  --port N        the port to listen on (0-65535, default 3000)\n"
           "  --no-discovery  leave Mirelt's search of the LAN (UDP port 3000) unanswered\n"
           "  --require-encryption\n"
           "                  close every client that does not speak TLS, after its greeting\n"
           "  --fingerprint   print the fingerprint of the server's key (kovalt.key in the\n"
           "                  current folder, made if there is none) and end\n" +
           UserDataUsage("Kovalt") + "  --help          print this text\n";
}

namespace {

// The number has to fill the whole text: for "80x" from_chars stops at the x, short of the end,
// and the text is refused. Empty text and values too large for an int fail through ec. nPort
// changes only on success.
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
    bool bFingerprint = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        // Returns a fresh result, so options read before it are forgotten; an error further left
        // has already won.
        if (arg == "--help")
            return {.mode = SCommandLine::EMode::Help, .strError = {}};
        if (arg == "--headless") {
            line.mode = SCommandLine::EMode::Headless;
        } else if (arg == "--user-data") {
            line.bUserData = true;
        } else if (arg == "--port") {
            // The test for a last argument comes first, so args[k + 1] exists when it is read. The
            // ++k below steps over the number, which would otherwise be taken for an unknown
            // argument.
            if (k + 1 == args.size() || !ParsePort(args[k + 1], line.nPort))
                return Invalid("--port needs a number from 0 to 65535");
            bHeadlessOnly = true;
            ++k;
        } else if (arg == "--no-discovery") {
            line.bDiscovery = false;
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
    // The mode is tested as well, because --headless alone does not set bHeadlessOnly.
    if (bFingerprint && (bHeadlessOnly || line.mode == SCommandLine::EMode::Headless))
        return Invalid("--fingerprint goes with --user-data alone");
    if (bFingerprint)
        line.mode = SCommandLine::EMode::Fingerprint;
    // Waits until all arguments are read, so "--port 4000 --headless" passes while "--port 4000"
    // alone is refused.
    if (bHeadlessOnly && line.mode != SCommandLine::EMode::Headless)
        return Invalid("--port, --no-discovery and --require-encryption go with --headless");
    return line;
}
