// Wrong guesses at one account from one address (127.0.0.2, on several
// connections side by side), and meanwhile the owner's logins from another
// (127.0.0.3). Prints each guess's answer, the guesses per second, what the
// server's rules on a test clock give for the same guesser in the same time
// and in the hour after its first 5, and the owner's login times without
// and during the attack. The server runs with --limit-loopback, so that
// these two loopback addresses count as two PCs.
//
//   guessing --port N [--connections 3] [--seconds 60] [--owner-logins 3] [--rules 1]
//
// "--rules 0" is for a server run without --limit-loopback, where both
// addresses are the machine itself and nothing is slowed: the guesses per
// second as they were before the rules.
#include "Probe.h"
#include "Schedule.h"
#include "protocol/Protocol.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::uint32_t kAttacker = 0x7F000002;
constexpr std::uint32_t kOwner = 0x7F000003;
const std::string kId = "owner";
const std::string kPassword = "right-one";
// The greeting's pause and one follow-up pause: a guess sent without "JUDGE".
constexpr Clock::duration kAttemptTime = 1500ms;

struct SOptions {
    int nPort = 0;
    int nConnections = 3;
    int nSeconds = 60;
    int nOwnerLogins = 3;
    bool bRules = true;
};

SOptions Parse(int argc, char** argv)
{
    SOptions options;
    for (int k = 1; k + 1 < argc; k += 2) {
        const int value = std::atoi(argv[k + 1]);
        if (std::strcmp(argv[k], "--port") == 0)
            options.nPort = value;
        else if (std::strcmp(argv[k], "--connections") == 0)
            options.nConnections = value;
        else if (std::strcmp(argv[k], "--seconds") == 0)
            options.nSeconds = value;
        else if (std::strcmp(argv[k], "--owner-logins") == 0)
            options.nOwnerLogins = value;
        else if (std::strcmp(argv[k], "--rules") == 0)
            options.bRules = value != 0;
        else
            throw std::runtime_error(std::string("unknown option ") + argv[k]);
    }
    if (options.nPort <= 0)
        throw std::runtime_error("usage: guessing --port N [--connections C] [--seconds S] [--owner-logins L]");
    return options;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Each message after the "ok" to the one before; true when every reply was "ok".
bool Steps(CProbe& probe, std::initializer_list<std::string> messages, Clock::time_point deadline)
{
    if (probe.Take(protocol::kGreeting.size(), deadline) != protocol::kGreeting)
        return false;
    for (const std::string& message : messages) {
        probe.Send(message);
        if (probe.Take(protocol::kOk.size(), deadline) != protocol::kOk)
            return false;
    }
    return true;
}

void RegisterOwner(int nPort)
{
    CProbe probe(kOwner, nPort);
    if (!Steps(probe, {protocol::kEntryRequest, kId, kPassword}, Clock::now() + 20s))
        throw std::runtime_error("the owner could not register");
}

// A whole login as Mirelt runs it, from the connect to the final "ok".
Clock::duration OwnerLogin(int nPort)
{
    const auto start = Clock::now();
    CProbe probe(kOwner, nPort);
    if (!Steps(probe, {protocol::kLoginRequest, protocol::UserMessage(kId), protocol::PasswordMessage(kPassword)},
               start + 20min))
        throw std::runtime_error("the owner's login failed");
    return Clock::now() - start;
}

// One connection guessing until the end: the moments its guesses were answered.
void Guess(int nPort, int nConnection, Clock::time_point start, Clock::time_point end,
           std::mutex& lock, std::vector<Clock::duration>& answers)
{
    for (int k = 0; Clock::now() < end; ++k) {
        CProbe probe(kAttacker, nPort);
        if (!Steps(probe, {protocol::UserMessage(kId)}, end))
            continue;
        probe.Send(protocol::PasswordMessage("guess-" + std::to_string(nConnection) + "-" + std::to_string(k)));
        if (!probe.AwaitClose(end))
            continue;
        const std::scoped_lock hold(lock);
        answers.push_back(Clock::now() - start);
    }
}

std::vector<Clock::duration> Attack(const SOptions& options, std::vector<Clock::duration>& ownerTimes)
{
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(options.nSeconds);
    std::mutex lock;
    std::vector<Clock::duration> answers;
    std::vector<std::thread> guessers;
    for (int k = 0; k < options.nConnections; ++k)
        guessers.emplace_back([&, k] { Guess(options.nPort, k, start, end, lock, answers); });
    // The owner logs in now and then while the guesses go on.
    for (int k = 0; k < options.nOwnerLogins; ++k) {
        std::this_thread::sleep_until(start + (k + 1) * (end - start) / (options.nOwnerLogins + 1));
        ownerTimes.push_back(OwnerLogin(options.nPort));
    }
    for (auto& t : guessers)
        t.join();
    std::sort(answers.begin(), answers.end());
    return answers;
}

double Median(std::vector<Clock::duration> times)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    return Ms(times[times.size() / 2]);
}

void PrintGuesses(const std::vector<Clock::duration>& answers, const std::vector<Clock::duration>& schedule, int nSeconds)
{
    if (!schedule.empty())
        std::printf("guess  answered_s  gap_s  rules_on_test_clock_s\n");
    for (std::size_t k = 0; !schedule.empty() && k < std::max(answers.size(), schedule.size()); ++k) {
        const auto cell = [](const std::vector<Clock::duration>& v, std::size_t i) {
            return i < v.size() ? Seconds(v[i]) : -1.0;
        };
        const double gap = k > 0 && k < answers.size() ? Seconds(answers[k] - answers[k - 1]) : 0;
        std::printf("%5zu  %10.2f  %5.2f  %21.2f\n", k + 1, cell(answers, k), gap, cell(schedule, k));
    }
    std::printf("guesses_answered=%zu in %d s: %.3f per second", answers.size(), nSeconds,
                static_cast<double>(answers.size()) / nSeconds);
    if (!schedule.empty())
        std::printf(" (rules on a test clock: %zu)", schedule.size());
    std::printf("\n");
}

// The rules' schedule over the hour after the guesser's first 5 answers.
void PrintHour(int nConnections)
{
    const auto schedule = GuessSchedule(nConnections, kAttemptTime, 2h);
    if (schedule.size() < 5)
        return;
    const auto from = schedule[4];
    const auto n = std::count_if(schedule.begin() + 5, schedule.end(),
                                 [&](Clock::duration at) { return at <= from + 1h; });
    std::printf("rules_on_test_clock connections=%d guesses_in_the_hour_after_the_first_5=%ld target=30 %s\n",
                nConnections, static_cast<long>(n), n <= 30 ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
try {
    const SOptions options = Parse(argc, argv);
    RegisterOwner(options.nPort);
    std::vector<Clock::duration> quiet;
    for (int k = 0; k < options.nOwnerLogins; ++k)
        quiet.push_back(OwnerLogin(options.nPort));

    std::vector<Clock::duration> during;
    const auto answers = Attack(options, during);
    std::printf("guessing from 127.0.0.2 on %d connections for %d s, %s\n", options.nConnections,
                options.nSeconds, options.bRules ? "the rules on" : "nothing slowed");
    const auto schedule = options.bRules ? GuessSchedule(options.nConnections, kAttemptTime,
                                                         std::chrono::seconds(options.nSeconds))
                                         : std::vector<Clock::duration>{};
    PrintGuesses(answers, schedule, options.nSeconds);
    if (options.bRules) {
        PrintHour(1);
        PrintHour(options.nConnections);
    }
    if (options.nOwnerLogins > 0) {
        const double slowest = Ms(*std::max_element(during.begin(), during.end()));
        const double difference = Median(during) - Median(quiet);
        std::printf("owner_login_ms from 127.0.0.3: without_attack_median=%.1f during_attack_median=%.1f "
                    "during_attack_slowest=%.1f difference=%.1f target=500 %s\n",
                    Median(quiet), Median(during), slowest, difference,
                    slowest - Median(quiet) <= 500 ? "met" : "MISSED");
    }
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "guessing: %s\n", e.what());
    return 1;
}
