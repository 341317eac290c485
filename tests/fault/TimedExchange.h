#pragma once
// One registration or login against a server in another process, sent step
// by step as a client sends it, with a kill -9 at a chosen moment of one
// step. The server reads a step at once when it opens an exchange, else
// when its 500 ms pause after its previous reply ends.
#include "RawClient.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

struct SExchangeStep {
    std::string message;
    bool bAfterPause;
    // Files the server rewrites before it replies to this step.
    int nRewrites;
};

struct STimedExchange {
    enum class EKind { Register, LogIn };
    EKind kind;
    std::string id;
    std::vector<SExchangeStep> steps;
};

STimedExchange Registration(const std::string& id, const std::string& password);
// "JUDGE" first, or the user message at once. Both expect the first login
// of the ID since the server started, which sets its flag.
STimedExchange LogInWithRequest(const std::string& id, const std::string& password);
STimedExchange LogInWithUserMessage(const std::string& id, const std::string& password);

struct SKillMoment {
    std::size_t nStep;
    // Once the server has begun rewrite number nthRewrite (1 = the first)
    // after the step went out, or with 0, once the server has read it.
    int nthRewrite;
    std::chrono::milliseconds offset;
};

// What does the killing; the crash test kills the real program.
class IKiller {
public:
    virtual ~IKiller() = default;
    // Called just before the step the kill belongs to goes out.
    virtual void Arm() = 0;
    // Kills at the moment; read is when the server reads the step.
    virtual void Fire(const SKillMoment& moment, Clock::time_point read) = 0;
};

struct SExchangeOutcome {
    int nOks = 0;
    bool bKilled = false;
    bool Completed(const STimedExchange& exchange) const
    {
        return nOks == static_cast<int>(exchange.steps.size());
    }
};

// Runs the exchange on a greeted connection, killing the server at the
// moment given, and takes whatever reply had left by then. A completed
// exchange that expects a join notice reads it too.
SExchangeOutcome RunExchange(CRawClient& client, const STimedExchange& exchange,
                             std::optional<SKillMoment> moment, IKiller* pKiller,
                             bool bNoticeExpected);
