#pragma once
// Failed logins slow their source, and an account that many sources fail
// at, never the owner elsewhere. After 5 failures from one address (each
// within 15 minutes of the one before) every further attempt from it is
// answered only after a delay that doubles with each failure, 1 s up to
// 5 minutes; a success from the address clears it. Past 50 failures for one
// account (each within an hour of the one before), from any addresses
// together, that account's attempts are slowed the same way.
//
// Each attempt takes its turn before it is answered, as if it would fail:
// attempts made side by side on several connections are answered one after
// another, on the same schedule as attempts made one at a time.
#include "server/core/RecentTable.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

class CLoginThrottle {
public:
    using Clock = std::chrono::steady_clock;
    using LogLine = std::function<void(const std::string&)>;

    static constexpr int kFreeSourceFailures = 5;
    static constexpr std::chrono::minutes kSourceMemory{15};
    static constexpr int kFreeAccountFailures = 51;
    static constexpr std::chrono::hours kAccountMemory{1};
    static constexpr std::chrono::minutes kMaxDelay{5};
    // Addresses kept at most: a LAN's worth. Past it, new addresses go
    // uncounted until old ones are forgotten, and only the accounts' own
    // counts slow them.
    static constexpr std::size_t kMaxSources = 4096;
    // Accounts are counted only when registered, at most 21.
    static constexpr std::size_t kMaxAccounts = 64;

    CLoginThrottle(LogLine log, std::chrono::milliseconds firstDelay);

    // An attempt from source for id (empty when no such account is
    // registered) takes its turn at now: the moment its answer may go.
    Clock::time_point Turn(std::uint32_t source, const std::string& id, Clock::time_point now);
    // How the attempt that took its turn ended. Abandoned: it went
    // unanswered, its connection gone.
    void Failed(std::uint32_t source, const std::string& id, Clock::time_point now);
    void Succeeded(std::uint32_t source, const std::string& id, Clock::time_point now);
    void Abandoned(std::uint32_t source, const std::string& id);

    // Forgets what has been quiet long enough, logging each slowing that
    // ends with it. False when nothing slowed is left; else when the next
    // one may end.
    bool ForgetQuiet(Clock::time_point now, Clock::time_point& next);

    // How many failures are counted for the source; for the tests.
    int SourceFailures(std::uint32_t source);
    std::size_t SourcesKept() const { return m_sources.Size(); }

private:
    struct SRecord {
        int nFailures = 0;
        int nPending = 0;
        Clock::time_point lastAnswer{};
        std::string id;  // a source's: the account its slowing began at
    };

    Clock::time_point TakeTurn(SRecord& record, int nFree, Clock::time_point now) const;
    static void Resolve(SRecord* pRecord, Clock::time_point now, bool bFailed);
    void Forget(Clock::time_point now);
    void EndSource(std::uint32_t source, const SRecord& record);
    void EndAccount(const std::string& id, const SRecord& record);

    LogLine m_log;
    std::chrono::milliseconds m_firstDelay;
    CRecentTable<std::uint32_t, SRecord> m_sources{kMaxSources, kSourceMemory};
    CRecentTable<std::string, SRecord> m_accounts{kMaxAccounts, kAccountMemory};
    // Sources and accounts slowed now, which a later ForgetQuiet may end.
    int m_nSlowed = 0;
};
