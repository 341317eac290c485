// The room under churn: nine clients chat at a steady pace while a tenth
// connection, phase by phase, only connects and waits for the greeting, logs
// in, or registers, and closes, again and again. Prints, per phase, how long
// the chat frames took to reach every chatter and what was lost; before
// that, how long ten connections opened at once waited for their greetings,
// and after it, how long ten logins at once took (bench/stall.sh then shows
// the server's peak memory).
//
// With --tls every connection speaks TLS 1.3 to the server.
//
//   stall --port N [--phase-seconds 8] [--interval-ms 50] [--tls]
#include "Chatters.h"
#include "Churner.h"
#include "Phases.h"
#include "Wire.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct COptions {
    CServer server;
    int nPhaseSeconds = 8;
    int nIntervalMs = 50;
};

COptions Parse(int argc, char** argv)
{
    COptions options;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--tls") == 0) {
            options.server.bTls = true;
            continue;
        }
        if (k + 1 == argc)
            throw std::runtime_error(std::string("no value for ") + argv[k]);
        const int value = std::atoi(argv[++k]);
        if (std::strcmp(argv[k - 1], "--port") == 0)
            options.server.nPort = value;
        else if (std::strcmp(argv[k - 1], "--phase-seconds") == 0)
            options.nPhaseSeconds = value;
        else if (std::strcmp(argv[k - 1], "--interval-ms") == 0)
            options.nIntervalMs = value;
        else
            throw std::runtime_error(std::string("unknown option ") + argv[k - 1]);
    }
    if (options.server.nPort <= 0)
        throw std::runtime_error("usage: stall --port N [--phase-seconds S] [--interval-ms MS] [--tls]");
    return options;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Ten connections opened together: the time from the first connect to the
// last greeting. Their slots are free again before it returns.
void TenAtOnce(const CServer& server)
{
    const auto start = Clock::now();
    std::vector<std::unique_ptr<CWire>> wires;
    for (int k = 0; k < 10; ++k)
        wires.push_back(std::make_unique<CWire>(server));
    int nGreeted = 0;
    Clock::duration last{};
    for (auto& w : wires) {
        if (w->AwaitGreeting(start + std::chrono::seconds(20))) {
            ++nGreeted;
            last = Clock::now() - start;
        }
    }
    std::printf("ten_at_once greeted=%d last_greeting_ms=%.1f target_ms=1500 %s\n", nGreeted,
                Ms(last), nGreeted == 10 && Ms(last) <= 1500 ? "met" : "MISSED");
    wires.clear();
    std::this_thread::sleep_for(milliseconds(300));
}

// The nine chatters and the member log in again, all at once.
void TenLoginsAtOnce(const CServer& server)
{
    const auto start = Clock::now();
    std::vector<std::pair<std::string, std::string>> accounts;
    for (int k = 0; k < CChatters::kCount; ++k)
        accounts.emplace_back("c" + std::to_string(k), "pwc" + std::to_string(k));
    accounts.emplace_back(CChurner::kMemberId, CChurner::kMemberPassword);
    std::atomic<int> nDone{0};
    std::vector<std::thread> logins;
    for (const auto& [id, password] : accounts) {
        logins.emplace_back([&, id, password] {
            CWire wire(server);
            nDone += LogIn(wire, id, password) ? 1 : 0;
        });
    }
    for (auto& t : logins)
        t.join();
    std::printf("ten_logins_at_once logged_in=%d all_done_ms=%.1f\n", nDone.load(),
                Ms(Clock::now() - start));
}

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

} // namespace

int main(int argc, char** argv)
try {
    const COptions options = Parse(argc, argv);
    TenAtOnce(options.server);

    auto pChatters = std::make_unique<CChatters>(options.server);
    CChatters& chatters = *pChatters;
    CChurner churner(options.server);
    if (!churner.RegisterMember())
        throw std::runtime_error("the member account could not register");
    std::atomic<Phase> phase{Phase::Quiet};
    chatters.Start(milliseconds(options.nIntervalMs), phase);

    std::vector<std::pair<int, int>> rounds;
    for (Phase p : kPhases) {
        phase = p;
        std::atomic<bool> stop{false};
        int nFailed = 0;
        int nRounds = 0;
        std::thread churn;
        if (p != Phase::Quiet)
            churn = std::thread([&] { nRounds = churner.Run(p, stop, nFailed); });
        std::this_thread::sleep_for(std::chrono::seconds(options.nPhaseSeconds));
        stop = true;
        if (churn.joinable())
            churn.join();
        rounds.emplace_back(nRounds, nFailed);
    }
    chatters.Stop(std::chrono::seconds(5));

    double quietP99 = 0;
    bool bMet = true;
    for (Phase p : kPhases) {
        const auto& f = chatters.Figures(p);
        const double p99 = Percentile(f.latenciesMs, 0.99);
        const long nLost = f.nSent * CChatters::kCount - f.nDelivered;
        if (p == Phase::Quiet)
            quietP99 = p99;
        const bool bWithin = p == Phase::Quiet || p99 <= 3 * quietP99 + 10;
        bMet = bMet && bWithin && nLost == 0;
        const auto [nRounds, nFailed] = rounds[static_cast<std::size_t>(p)];
        std::printf("phase=%s rounds=%d failed_rounds=%d frames=%ld deliveries=%ld lost=%ld "
                    "p50_ms=%.2f p99_ms=%.2f max_ms=%.2f\n",
                    std::string(PhaseName(p)).c_str(), nRounds, nFailed, f.nSent, f.nDelivered,
                    nLost, Percentile(f.latenciesMs, 0.5), p99,
                    f.latenciesMs.empty() ? 0.0
                                          : *std::max_element(f.latenciesMs.begin(), f.latenciesMs.end()));
    }
    std::printf("target: every churn phase p99 <= 3 x quiet p99 + 10 ms (%.2f ms), nothing lost: %s\n",
                3 * quietP99 + 10, bMet ? "met" : "MISSED");
    pChatters.reset();
    std::this_thread::sleep_for(milliseconds(300));
    TenLoginsAtOnce(options.server);
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "stall: %s\n", e.what());
    return 1;
}
