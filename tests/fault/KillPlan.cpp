#include "KillPlan.h"

#include <optional>

namespace {

using std::chrono::milliseconds;

// A rewrite writes, syncs and renames: a few ms on a disk, often less.
constexpr int kAfterRewriteStartMs = 4;
// After the last rewrite the reply follows; a wider spread there lets some
// kills fall after it, however fast the build.
constexpr int kAfterLastRewriteStartMs = 25;

int Uniform(std::mt19937_64& rng, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(rng);
}

std::size_t Index(std::mt19937_64& rng, std::size_t nCount)
{
    return static_cast<std::size_t>(Uniform(rng, 0, static_cast<int>(nCount) - 1));
}

SKillMoment AfterRewrite(std::mt19937_64& rng, std::size_t nStep, int nRewrites)
{
    const int nth = Uniform(rng, 1, nRewrites);
    const int nSpread = nth == nRewrites ? kAfterLastRewriteStartMs : kAfterRewriteStartMs;
    return {nStep, nth, milliseconds(Uniform(rng, 0, nSpread))};
}

// A rewrite during a step of the chosen kind, when the script has one.
std::optional<SKillPlan> AtRewrite(std::mt19937_64& rng, const std::vector<STimedExchange>& script,
                                   STimedExchange::EKind kind)
{
    std::vector<std::pair<std::size_t, std::size_t>> steps;
    for (std::size_t e = 0; e < script.size(); ++e) {
        for (std::size_t k = 0; k < script[e].steps.size(); ++k) {
            if (script[e].kind == kind && script[e].steps[k].nRewrites > 0)
                steps.emplace_back(e, k);
        }
    }
    if (steps.empty())
        return std::nullopt;
    const auto [e, k] = steps[Index(rng, steps.size())];
    const bool bStore = kind == STimedExchange::EKind::Register;
    return SKillPlan{SKillPlan::EWhen::Exchange, bStore ? "account store" : "login flag",
                     AfterRewrite(rng, k, script[e].steps[k].nRewrites), e};
}

// Any time in a step: from the start of its pause to well past the reply.
SKillPlan AtAnyStep(std::mt19937_64& rng, const std::vector<STimedExchange>& script)
{
    const std::size_t e = Index(rng, script.size());
    const std::size_t k = Index(rng, script[e].steps.size());
    const int nFrom = script[e].steps[k].bAfterPause ? -500 : 0;
    const milliseconds offset(Uniform(rng, nFrom, 300));
    return {SKillPlan::EWhen::Exchange, "any step", {k, 0, offset}, e};
}

SKillPlan AtStartUp(std::mt19937_64& rng, milliseconds startUp)
{
    if (Uniform(rng, 0, 2) > 0) {
        return {SKillPlan::EWhen::StartUp, "start-up rewrite",
                AfterRewrite(rng, 0, kStartUpRewrites)};
    }
    const milliseconds at(Uniform(rng, 0, static_cast<int>(startUp.count()) + 10));
    return {SKillPlan::EWhen::StartUp, "start-up, any time", {0, 0, at}};
}

} // namespace

SKillPlan ChooseKillPlan(std::mt19937_64& rng, const std::vector<STimedExchange>& script,
                         milliseconds startUp)
{
    const int nDraw = Uniform(rng, 0, 99);
    if (nDraw < 15 && startUp.count() > 0)
        return AtStartUp(rng, startUp);
    if (nDraw < 25) {
        const milliseconds offset(Uniform(rng, 0, 1100));
        return {SKillPlan::EWhen::Greeting, "greeting wait", {0, 0, offset}};
    }
    std::optional<SKillPlan> atRewrite;
    if (nDraw < 50)
        atRewrite = AtRewrite(rng, script, STimedExchange::EKind::LogIn);
    if (!atRewrite && nDraw < 80)
        atRewrite = AtRewrite(rng, script, STimedExchange::EKind::Register);
    if (atRewrite)
        return *atRewrite;
    if (nDraw < 95)
        return AtAnyStep(rng, script);
    return {SKillPlan::EWhen::Idle, "idle"};
}
