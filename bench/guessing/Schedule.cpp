/*
 * Plays the guessers as a queue of timed events against a CLoginThrottle, without sleeping. Each
 * connection has one event pending: a password read is replaced by its answer at the time Turn
 * gives, and an answer by the next read attemptTime later. The first event at or past span ends
 * the run.
 */
#include "Schedule.h"

#include "server/core/LoginLimits.h"
#include "server/core/LoginThrottle.h"

#include <queue>
#include <tuple>

std::vector<std::chrono::steady_clock::duration>
GuessSchedule(int nConnections, std::chrono::steady_clock::duration attemptTime,
              std::chrono::steady_clock::duration span)
{
    using Clock = std::chrono::steady_clock;
    constexpr std::uint32_t kSource = 0xC0A80114;
    const std::string id = "owner";
    CLoginThrottle throttle([](const std::string&) {}, SLoginLimits{}.firstDelay);

    // (when, is an answer): a password read asks for its turn; its answer
    // comes at the turn, and the connection's next attempt reads later.
    using Event = std::tuple<Clock::time_point, bool>;
    // std::greater puts the earliest event on top; at equal times false sorts before true, so
    // reads go before answers.
    std::priority_queue<Event, std::vector<Event>, std::greater<>> events;
    const Clock::time_point start{};
    for (int k = 0; k < nConnections; ++k)
        events.emplace(start + attemptTime, false);
    std::vector<Clock::duration> answers;
    while (std::get<0>(events.top()) < start + span) {
        const auto [at, bAnswer] = events.top();
        events.pop();
        if (!bAnswer) {
            events.emplace(throttle.Turn(kSource, id, at), true);
            continue;
        }
        throttle.Failed(kSource, id, at);
        answers.push_back(at - start);
        events.emplace(at + attemptTime, false);
    }
    return answers;
}
