/*
 * Brings up the IRC clients one after another: connect, register the nick, wait for the welcome,
 * lift the flood limits if an operator is given, and join the channel. Each step waits in WaitLine
 * for its reply before the next command goes out, so a missing reply ends the set-up with an
 * exception that names the step.
 */
#include "Setup.h"

#include <cstdio>
#include <stdexcept>

namespace {

using Clock = SConnection::Clock;
constexpr auto kStepTimeout = std::chrono::seconds(10);

// Waits for a whole line that contains every marker, and drops the inbox
// up to the end of that line.
void WaitLine(SConnection& c, std::initializer_list<std::string_view> markers, const char* step)
{
    std::size_t end = 0;
    auto found = [&] {
        std::string_view in = c.Inbox();
        // Every call starts again at the front of the inbox, because new bytes may have completed
        // a line; a tail without CR LF is not looked at.
        for (std::size_t pos = 0, eol; (eol = in.find("\r\n", pos)) != std::string_view::npos; pos = eol + 2) {
            std::string_view line = in.substr(pos, eol - pos);
            bool all = true;
            for (std::string_view m : markers)
                all = all && line.find(m) != std::string_view::npos;
            if (all) {
                end = eol + 2;
                return true;
            }
        }
        return false;
    };
    if (!c.WaitUntil(found, Clock::now() + kStepTimeout))
        throw std::runtime_error(std::string("irc: no ") + step);
    // Lines ahead of the match are dropped with it, while bytes behind it stay for the next wait.
    c.Consume(end);
}

// With the operator's user mode F, ngircd neither throttles the client nor
// limits it to 3 commands per pass of its loop.
void LiftFloodLimits(SConnection& c, const std::string& nick, const std::string& oper)
{
    // Splits at the first colon, so a password may itself contain colons.
    std::size_t colon = oper.find(':');
    c.Send("OPER " + oper.substr(0, colon) + " " + oper.substr(colon + 1) + "\r\n");
    WaitLine(c, {" 381 "}, "operator status");
    c.Send("MODE " + nick + " +F\r\n");
    WaitLine(c, {" MODE " + nick, "+F"}, "user mode F");
}

} // namespace

std::vector<SConnection> SetUpIrc(const COptions& options)
{
    std::vector<SConnection> clients;
    for (int k = 0; k < options.clients; ++k) {
        std::string nick = AccountId(options.firstAccount + k);
        auto start = Clock::now();
        // The reference holds only until the next emplace_back, which may move the connections.
        SConnection& c = clients.emplace_back(options.host, options.port, options.tls);
        c.Send("NICK " + nick + "\r\nUSER " + nick + " 0 * :relay bench\r\n");
        WaitLine(c, {" 001 "}, "welcome");
        if (!options.oper.empty())
            LiftFloodLimits(c, nick, options.oper);
        c.Send("JOIN " + options.channel + "\r\n");
        // 366 ends the names list sent after a JOIN, so this client is in the channel before the
        // next one connects.
        WaitLine(c, {" 366 "}, "end of the channel's names");
        std::chrono::duration<double, std::milli> ms = Clock::now() - start;
        std::printf("setup client=%d id=%s exchange=irc ms=%.1f\n", k, nick.c_str(), ms.count());
    }
    return clients;
}
