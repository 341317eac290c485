/*
 * Builds the message scripts for a registration and two forms of login, and plays such a script
 * over a raw client connection. Each step is sent, optionally has a kill aimed at it, and must be
 * answered OK before the next one goes out. The outcome counts the OKs, so a run that stops early
 * shows how far the server got.
 */
#include "TimedExchange.h"

#include "ClientSteps.h"
#include "server/host/ChatServer.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Far beyond a pause and a few hashes; a killed server's replies end at once.
constexpr int kReplyTimeoutMs = 5000;

// The database, then the four snapshot files; the roster line is appended.
constexpr int kStoreRewrites = 5;
// The flag in the database, then its snapshot file.
constexpr int kFlagRewrites = 2;

bool Send(CRawClient& client, const std::string& message)
{
    // A connection that a dead server has closed makes the send throw; here that is an ordinary
    // end of the run.
    try {
        client.Send(message);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

} // namespace

STimedExchange Registration(const std::string& id, const std::string& password)
{
    return {STimedExchange::EKind::Register,
            id,
            {{protocol::kEntryRequest, false, 0}, {id, true, 0}, {password, true, kStoreRewrites}}};
}

STimedExchange LogInWithRequest(const std::string& id, const std::string& password)
{
    return {STimedExchange::EKind::LogIn,
            id,
            {{protocol::kLoginRequest, false, 0},
             {protocol::UserMessage(id), true, kFlagRewrites},
             {protocol::PasswordMessage(password), true, kFlagRewrites}}};
}

STimedExchange LogInWithUserMessage(const std::string& id, const std::string& password)
{
    return {STimedExchange::EKind::LogIn,
            id,
            {{protocol::UserMessage(id), false, kFlagRewrites},
             {protocol::PasswordMessage(password), true, kFlagRewrites}}};
}

SExchangeOutcome RunExchange(CRawClient& client, const STimedExchange& exchange,
                             std::optional<SKillMoment> moment, IKiller* pKiller,
                             bool bNoticeExpected)
{
    SExchangeOutcome outcome;
    Clock::time_point lastReply = Clock::now();
    for (std::size_t k = 0; k < exchange.steps.size(); ++k) {
        const SExchangeStep& step = exchange.steps[k];
        const bool bKillHere = moment && moment->nStep == k;
        if (bKillHere)
            pKiller->Arm();
        const Clock::time_point sent = Clock::now();
        if (!Send(client, step.message))
            return outcome;
        if (bKillHere) {
            // A follow-up step is read when the pause ends, not when it is sent: with the last
            // reply at 1000 ms and a 500 ms pause, the kill is timed from 1500 ms even if the step
            // left at 1001 ms.
            const auto read = step.bAfterPause ? lastReply + CChatServer::kFollowUpPause : sent;
            pKiller->Fire(*moment, read);
            outcome.bKilled = true;
        }
        // This also runs after a kill, since an OK may have left before the server died; that OK
        // is counted, and then the run stops.
        if (NextReply(client, kReplyTimeoutMs) != protocol::kOk)
            return outcome;
        lastReply = Clock::now();
        ++outcome.nOks;
        if (outcome.bKilled)
            return outcome;
    }
    if (bNoticeExpected && !outcome.bKilled) {
        EXPECT_TRUE(client.ReadFor(protocol::kJoinNoticeSize, kReplyTimeoutMs));
        EXPECT_EQ(client.Take(protocol::kJoinNoticeSize), protocol::JoinNotice(exchange.id));
    }
    return outcome;
}
