#pragma once
// Where in one server run the kill -9 falls. Most kills follow the start of
// one of the rewrites of the server's files by a few milliseconds (at
// start-up, when an account is stored, when a login sets its flags), since a
// kill anywhere else proves little; the rest fall at any time: during the
// start-up, while the greeting waits, at any step, or when all is done.
#include "TimedExchange.h"

#include <chrono>
#include <random>
#include <string>
#include <vector>

struct SKillPlan {
    enum class EWhen { StartUp, Greeting, Exchange, Idle };
    EWhen when;
    // For the summary: "start-up rewrite", "account store", ...
    std::string what;
    // For StartUp from the start and for Greeting from the connect, in
    // step 0; for Exchange, in the exchange nExchange.
    SKillMoment moment{0, 0, std::chrono::milliseconds(0)};
    std::size_t nExchange = 0;
};

// The rewrites of a start-up: flags reset, four snapshots, the roster.
constexpr int kStartUpRewrites = 6;

// startUp: how long a start-up of this folder took; 0 while the folder has
// never been started, which also rules a start-up kill out.
SKillPlan ChooseKillPlan(std::mt19937_64& rng, const std::vector<STimedExchange>& script,
                         std::chrono::milliseconds startUp);
