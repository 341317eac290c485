#pragma once
// One folder of accounts living through runs of the real server that each
// end in a kill -9: a run registers an account and may log one in, and the
// kill falls where the plan says. After every kill and every restart the
// database must be whole and hold every account it ever held, unchanged.
#include "AccountLedger.h"
#include "FolderWatch.h"
#include "KillSummary.h"
#include "TempFolder.h"
#include "TimedExchange.h"

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <vector>

class CKillSwitch;
class CKovalt;
struct SKillPlan;

class CKilledFolder {
public:
    // Registrations stay well below the 21 accounts a folder holds: each
    // stored account adds a hash check to the next registration.
    static constexpr int kMaxCycles = 8;

    CKilledFolder(std::mt19937_64& rng, SKillSummary& summary);

    void RunCycle();
    // A last run that nobody kills: every account that got its final "ok"
    // logs in, and SIGTERM ends the program normally.
    void Finish();

private:
    std::vector<STimedExchange> Script();
    // False when the plan killed the program during its start-up.
    bool StartUp(CKovalt& server, CKillSwitch& killer, Clock::time_point started,
                 const SKillPlan& plan);
    void RunScript(CKillSwitch& killer, int nPort, const std::vector<STimedExchange>& script,
                   const SKillPlan& plan);
    void Record(const STimedExchange& exchange, const SExchangeOutcome& outcome);
    // Checks the database; true flags mean a start-up has just reset them.
    void ExpectWholeDatabase(bool bRestarted);
    void CountNewLeftovers();

    CTempFolder m_folder;
    CFolderWatch m_watch;
    std::mt19937_64& m_rng;
    SKillSummary& m_summary;
    CAccountLedger m_ledger;
    std::chrono::milliseconds m_startUp{0};
    std::set<std::string> m_acceptedThisRun;
    std::set<std::string> m_leftovers;
};
