/*
 * Runs the server again and again on one folder: each cycle draws a script of exchanges and a kill
 * plan, starts the server, fires the kill where the plan says, then checks DATE.ini against the
 * ledger. The ledger, the measured start-up time and the known leftovers carry over between
 * cycles, while the accepted IDs belong to one run. Finish comes last, since it adds the ledger's
 * totals to the summary.
 */
#include "KilledFolder.h"

#include "ClientSteps.h"
#include "FreePort.h"
#include "KillPlan.h"
#include "KillSwitch.h"
#include "KovaltProcess.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

const char* const kWaiting = "接続を待っています。";
constexpr int kStartUpTimeoutMs = 10000;

const std::set<std::string> kOwnFiles{"DATE.ini", "id.txt",     "pass.txt",
                                      "idok.txt", "passok.txt", "login.txt"};

bool Chance(std::mt19937_64& rng, int nPercent)
{
    return std::uniform_int_distribution<int>(0, 99)(rng) < nPercent;
}

} // namespace

// m_watch is built from m_folder's path, so m_folder must stay declared before it.
CKilledFolder::CKilledFolder(std::mt19937_64& rng, SKillSummary& summary)
    : m_folder(std::filesystem::temp_directory_path()), m_watch(m_folder.Path()), m_rng(rng),
      m_summary(summary)
{
}

void CKilledFolder::RunCycle()
{
    m_acceptedThisRun.clear();
    const std::vector<STimedExchange> script = Script();
    // m_startUp is still 0 in the first cycle, so that run cannot draw a start-up kill and gets to
    // measure the time.
    const SKillPlan plan = ChooseKillPlan(m_rng, script, m_startUp);
    ++m_summary.kills[plan.what];
    const int nPort = FreePort();
    // A start-up kill fires without Arm, so creations from earlier runs are drained here; draining
    // once the server runs could lose a rewrite the plan counts.
    m_watch.Drain();
    const Clock::time_point started = Clock::now();
    CKovalt server(m_folder.Path(), nPort);
    CKillSwitch killer(server, m_watch);
    if (StartUp(server, killer, started, plan))
        RunScript(killer, nPort, script, plan);
    // Fire kills even when the rewrite never came, so a missed aim would otherwise pass unnoticed.
    EXPECT_EQ(killer.Missed(), 0) << "a kill aimed at a rewrite that never began: " << plan.what;
    ExpectWholeDatabase(false);
    CountNewLeftovers();
}

void CKilledFolder::Finish()
{
    m_acceptedThisRun.clear();
    const int nPort = FreePort();
    CKovalt server(m_folder.Path(), nPort);
    ASSERT_TRUE(server.WaitForCount(kWaiting, 1, kStartUpTimeoutMs));
    ExpectWholeDatabase(true);
    auto pClient = GreetedClient(nPort);
    for (const SAccount& account : m_ledger.Confirmed()) {
        const auto login = LogInWithUserMessage(account.id, account.password);
        EXPECT_TRUE(RunExchange(*pClient, login, std::nullopt, nullptr, true).Completed(login))
            << account.id << " got its final ok but does not log in";
    }
    EXPECT_EQ(server.Terminate(), 0);
    ExpectWholeDatabase(false);
    m_summary.nTried += m_ledger.TriedCount();
    m_summary.nConfirmed += m_ledger.ConfirmedCount();
    // With 6 stored and 5 confirmed this adds 1.
    m_summary.nStoredWithoutOk += m_ledger.StoredCount() - m_ledger.ConfirmedCount();
}

// A registration, and often a login of an account from an earlier run
// before or after it.
std::vector<STimedExchange> CKilledFolder::Script()
{
    const SAccount fresh = m_ledger.NewAccount(m_rng);
    std::vector<STimedExchange> script{Registration(fresh.id, fresh.password)};
    // The fresh account is not confirmed yet, so the login can only pick one from an earlier run.
    const auto confirmed = m_ledger.Confirmed();
    if (!confirmed.empty() && Chance(m_rng, 60)) {
        const SAccount& old = confirmed[m_rng() % confirmed.size()];
        auto login = Chance(m_rng, 50) ? LogInWithRequest(old.id, old.password)
                                       : LogInWithUserMessage(old.id, old.password);
        // plan.nExchange counts in this final order: a login put first is 0 and moves the
        // registration to 1.
        script.insert(Chance(m_rng, 50) ? script.begin() : script.end(), login);
    }
    return script;
}

bool CKilledFolder::StartUp(CKovalt& server, CKillSwitch& killer, Clock::time_point started,
                            const SKillPlan& plan)
{
    if (plan.when == SKillPlan::EWhen::StartUp) {
        killer.Fire(plan.moment, started);
        return false;
    }
    EXPECT_TRUE(server.WaitForCount(kWaiting, 1, kStartUpTimeoutMs));
    // Taken once, before the database check adds its own time. A measured 120 ms lets a start-up
    // kill "at any time" fall from 0 to 130 ms.
    if (m_startUp.count() == 0)
        m_startUp = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    ExpectWholeDatabase(true);
    return true;
}

void CKilledFolder::RunScript(CKillSwitch& killer, int nPort,
                              const std::vector<STimedExchange>& script, const SKillPlan& plan)
{
    const Clock::time_point connected = Clock::now();
    CRawClient client(nPort);
    if (plan.when == SKillPlan::EWhen::Greeting) {
        killer.Fire(plan.moment, connected);
        return;
    }
    ASSERT_TRUE(client.ReadFor(protocol::kGreeting.size(), 4000));
    EXPECT_EQ(client.Take(protocol::kGreeting.size()), protocol::kGreeting);
    for (std::size_t e = 0; e < script.size(); ++e) {
        std::optional<SKillMoment> moment;
        if (plan.when == SKillPlan::EWhen::Exchange && plan.nExchange == e)
            moment = plan.moment;
        const bool bNotice = !m_acceptedThisRun.count(script[e].id);
        const auto outcome = RunExchange(client, script[e], moment, &killer, bNotice);
        // Recorded before bKilled is looked at: a kill can follow the final reply, and that
        // account must still be held to survive.
        Record(script[e], outcome);
        if (outcome.bKilled)
            return;
        ASSERT_TRUE(outcome.Completed(script[e])) << script[e].id << " refused with no kill";
    }
    killer.KillNow();
}

void CKilledFolder::Record(const STimedExchange& exchange, const SExchangeOutcome& outcome)
{
    if (!outcome.Completed(exchange))
        return;
    m_acceptedThisRun.insert(exchange.id);
    if (exchange.kind == STimedExchange::EKind::Register)
        m_ledger.Confirm(exchange.id);
    else
        ++m_summary.nLogins;
}

void CKilledFolder::ExpectWholeDatabase(bool bRestarted)
{
    const SDatabaseShape shape = ReadDatabaseShape(m_folder.File("DATE.ini"));
    EXPECT_EQ(shape.problems, std::vector<std::string>{}) << m_folder.Bytes("DATE.ini");
    EXPECT_EQ(m_ledger.Check(shape), std::vector<std::string>{}) << m_folder.Bytes("DATE.ini");
    // Only a fresh start-up promises the flags' values; after a kill, a login may have left them
    // set.
    if (!bRestarted)
        return;
    for (const auto& row : shape.rows) {
        EXPECT_EQ(row.idAccepted, "FALSE");
        EXPECT_EQ(row.passwordAccepted, "FALSE");
    }
}

// A rewrite writes a temporary file beside its target and renames it over;
// one left behind shows the kill fell inside a rewrite.
void CKilledFolder::CountNewLeftovers()
{
    // A name counts only the first time it is seen, and a cycle adds at most 1: two new files from
    // one kill still make one.
    bool bNew = false;
    for (const std::string& name : m_folder.FileNames()) {
        if (!kOwnFiles.count(name))
            bNew |= m_leftovers.insert(name).second;
    }
    m_summary.nKillsInsideRewrite += bNew;
}
