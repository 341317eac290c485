/*
 * Reads the command line into a COptions that starts from its defaults, then checks the
 * combination once all flags are in, so their order does not matter to the checks. Any error goes
 * through Usage, which prints the reason and exits with status 2 without returning. The account
 * helpers derive an ID and password from a number alone, so a later run with the same numbers can
 * log the same accounts in.
 */
#include "Options.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace {

[[noreturn]] void Usage(const char* why)
{
    std::fprintf(stderr,
                 "relay: %s\n"
                 "usage: relay --mode kovalt|raw|irc --port P [--host H] [--clients N]\n"
                 "             [--frames M] [--seconds S] [--windows 1,8 | --setup-only]\n"
                 "             [--hold S] [--relay-pid PID] [--login] [--first-account K] [--tls]\n"
                 "             [--channel #name] [--oper name:password]\n",
                 why);
    std::exit(2);
}

Mode ParseMode(std::string_view s)
{
    if (s == "kovalt")
        return Mode::Kovalt;
    if (s == "raw")
        return Mode::Raw;
    if (s == "irc")
        return Mode::Irc;
    Usage("unknown mode");
}

std::vector<int> ParseList(const std::string& s)
{
    std::vector<int> values;
    std::stringstream in(s);
    // "1,8" gives 1 and 8. An item that is not a number becomes 0, which Check refuses.
    for (std::string item; std::getline(in, item, ',');)
        values.push_back(std::atoi(item.c_str()));
    return values;
}

void Check(const COptions& o)
{
    // atoi gives 0 for text that is not a number, so this also catches a mistyped port.
    if (o.port <= 0)
        Usage("--port is required");
    if (o.clients < 1 || o.clients > 10)
        Usage("--clients must be 1 to 10");
    // Without an echo a frame has clients - 1 receivers, so a single client would have nobody to
    // deliver to.
    if (o.mode != Mode::Kovalt && o.clients < 2)
        Usage("a relay that does not echo needs at least 2 clients");
    // An empty list passes, which is how --setup-only gets through.
    for (int w : o.windows) {
        if (w < 1)
            Usage("windows must be at least 1");
    }
}

} // namespace

COptions ParseOptions(int argc, char** argv)
{
    COptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        if (flag == "--setup-only") {
            // Flags apply in order, so a --windows after this one fills the list again.
            o.windows.clear();
            continue;
        }
        if (flag == "--login") {
            o.login = true;
            continue;
        }
        if (flag == "--tls") {
            o.tls = true;
            continue;
        }
        // Flags from here on take a value, so an unknown flag at the very end is reported as a
        // missing value.
        if (i + 1 >= argc)
            Usage("a value is missing");
        std::string value = argv[++i];
        if (flag == "--mode") o.mode = ParseMode(value);
        else if (flag == "--host") o.host = value;
        else if (flag == "--port") o.port = std::atoi(value.c_str());
        else if (flag == "--clients") o.clients = std::atoi(value.c_str());
        else if (flag == "--frames") o.frames = std::atoi(value.c_str());
        else if (flag == "--seconds") o.seconds = std::atof(value.c_str());
        else if (flag == "--windows") o.windows = ParseList(value);
        else if (flag == "--hold") o.holdSeconds = std::atof(value.c_str());
        else if (flag == "--relay-pid") o.relayPid = std::atoi(value.c_str());
        else if (flag == "--first-account") o.firstAccount = std::atoi(value.c_str());
        else if (flag == "--channel") o.channel = value;
        else if (flag == "--oper") o.oper = value;
        else Usage("unknown option");
    }
    Check(o);
    return o;
}

std::string AccountId(int k)
{
    // 7 gives "c07" and 123 gives "c123"; with the 'c' and the closing NUL, the buffer holds
    // numbers of up to 6 digits.
    char id[8];
    std::snprintf(id, sizeof id, "c%02d", k);
    return id;
}

// Each account needs its own password: the server refuses a password that
// another account already has.
std::string AccountPassword(int k) { return "pw-" + AccountId(k); }
