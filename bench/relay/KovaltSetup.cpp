/*
 * Brings up the Kovalt clients one after another, each by a strict exchange of requests and
 * expected replies that either registers an account or logs it in. Join notices are cleared in a
 * second pass, once every client is in, because earlier clients also receive those of later ones.
 * After that pass each inbox is empty, so the chat starts on a frame boundary.
 */
#include "Setup.h"

#include "protocol/Protocol.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

using Clock = SConnection::Clock;
// A registration runs 1 s of greeting pause, two 0.5 s pauses and Argon2id
// checks against every stored account.
constexpr auto kStepTimeout = std::chrono::seconds(15);

void Expect(SConnection& c, std::string_view reply, const char* step)
{
    // Only the length is awaited: a wrong reply that is long enough fails at once, a shorter one
    // only at the timeout.
    bool arrived = c.WaitUntil([&] { return c.Inbox().size() >= reply.size(); }, Clock::now() + kStepTimeout);
    if (!arrived || c.Inbox().substr(0, reply.size()) != reply)
        throw std::runtime_error(std::string("kovalt: no ") + step);
    // Bytes behind the reply stay in the inbox, as a join notice may have arrived together with
    // the final ok.
    c.Consume(reply.size());
}

void Register(SConnection& c, int account)
{
    c.Send(protocol::kEntryRequest);
    Expect(c, protocol::kOk, "ok to the registration request");
    c.Send(AccountId(account));
    Expect(c, protocol::kOk, "ok to the ID");
    c.Send(AccountPassword(account));
    Expect(c, protocol::kOk, "final ok of the registration");
}

void LogIn(SConnection& c, int account)
{
    c.Send(protocol::kLoginRequest);
    Expect(c, protocol::kOk, "ok to the login request");
    c.Send(protocol::UserMessage(AccountId(account)));
    Expect(c, protocol::kOk, "ok to the user message");
    c.Send(protocol::PasswordMessage(AccountPassword(account)));
    Expect(c, protocol::kOk, "final ok of the login");
}

// Client k hears the join notices of itself and of every later client (a
// login that is not the account's first since start-up sends none). They
// must be whole, and nothing else may be waiting before the chat starts.
int SkipJoinNotices(SConnection& c, const std::vector<std::string>& notices, std::size_t expected)
{
    // Running out of time is no error, since logins may bring no notices; the wait then lasts the
    // full second.
    c.WaitUntil([&] { return c.Inbox().size() >= expected * protocol::kJoinNoticeSize; },
                Clock::now() + std::chrono::seconds(1));
    std::string_view in = c.Inbox();
    int count = 0;
    for (; in.size() >= protocol::kJoinNoticeSize; in.remove_prefix(protocol::kJoinNoticeSize), ++count) {
        // Any client's notice is accepted in any order, so this checks the bytes and not who
        // joined when.
        if (std::ranges::find(notices, in.substr(0, protocol::kJoinNoticeSize)) == notices.end())
            throw std::runtime_error("kovalt: a join notice arrived damaged");
    }
    // What is left is shorter than one notice: either a cut notice or something else.
    if (!in.empty())
        throw std::runtime_error("kovalt: stray bytes before the chat");
    c.Consume(c.Inbox().size());
    return count;
}

} // namespace

std::vector<SConnection> SetUpKovalt(const COptions& options)
{
    std::vector<SConnection> clients;
    std::vector<std::string> notices;
    for (int k = 0; k < options.clients; ++k) {
        int account = options.firstAccount + k;
        auto start = Clock::now();
        SConnection& c = clients.emplace_back(options.host, options.port, options.tls);
        Expect(c, protocol::kGreeting, "greeting");
        options.login ? LogIn(c, account) : Register(c, account);
        std::chrono::duration<double, std::milli> ms = Clock::now() - start;
        std::printf("setup client=%d id=%s exchange=%s ms=%.1f\n", k, AccountId(account).c_str(),
                    options.login ? "login" : "register", ms.count());
        notices.push_back(protocol::JoinNotice(AccountId(account)));
    }
    for (std::size_t k = 0; k < clients.size(); ++k) {
        // With 3 clients, client 0 expects 3 notices, client 1 expects 2 and client 2 only its
        // own.
        int count = SkipJoinNotices(clients[k], notices, clients.size() - k);
        std::printf("setup client=%zu join_notices=%d\n", k, count);
    }
    return clients;
}
