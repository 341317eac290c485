/*
 * Keeps a failure count, a pending count and the latest answer time per source and per registered
 * account. Turn books an attempt in both records and returns the later of the two times; one call
 * of Failed, Succeeded or Abandoned must then settle it, or it goes on counting as pending. The
 * public steps that are given a time first drop quiet records, so old failures do not count.
 * m_nSlowed rises when a record reaches its limit and falls when that record ends.
 */
#include "server/core/LoginThrottle.h"

#include "protocol/Cp932.h"
#include "server/core/AddressText.h"

#include <algorithm>

namespace {

// An ID that names no account may be anything typed, a password included.
std::string Named(const std::string& id)
{
    return id.empty() ? SJ("（未登録）") : SJ("「") + id + SJ("」");
}

} // namespace

CLoginThrottle::CLoginThrottle(LogLine log, std::chrono::milliseconds firstDelay)
    : m_log(std::move(log)), m_firstDelay(firstDelay)
{
}

CLoginThrottle::Clock::time_point CLoginThrottle::Turn(std::uint32_t source, const std::string& id,
                                       Clock::time_point now)
{
    Forget(now);
    Clock::time_point turn = now;
    if (SRecord* pSource = m_sources.Touch(source, now))
        turn = std::max(turn, TakeTurn(*pSource, kFreeSourceFailures, now));
    if (SRecord* pAccount = id.empty() ? nullptr : m_accounts.Touch(id, now))
        turn = std::max(turn, TakeTurn(*pAccount, kFreeAccountFailures, now));
    return turn;
}

// The answer waits the delay that the failures so far, and those still
// pending, have earned, counted from now or from the turn before, if later.
CLoginThrottle::Clock::time_point CLoginThrottle::TakeTurn(SRecord& record, int nFree, Clock::time_point now) const
{
    // With a first delay of 1 s, a source with 5 failures and none pending that sends three
    // attempts at once is answered after 1, 3 and 7 s: delays of 1, 2 and 4 s, each from the turn
    // before.
    const int nBefore = record.nFailures + record.nPending++;
    Clock::duration delay{};
    if (nBefore >= nFree) {
        // The bound keeps the shift and the product in range; at 1 s the ninth doubling, 512 s, is
        // already past the 5-minute cap.
        const int nDoublings = std::min(nBefore - nFree, 20);
        delay = std::min<Clock::duration>(m_firstDelay * (1LL << nDoublings), kMaxDelay);
    }
    record.lastAnswer = std::max(now, record.lastAnswer) + delay;
    return record.lastAnswer;
}

void CLoginThrottle::Resolve(SRecord* pRecord, Clock::time_point now, bool bFailed)
{
    if (!pRecord)
        return;
    // Another attempt's success may have erased the source's record meanwhile; a fresh one has
    // nothing pending, and the count must not go below zero.
    pRecord->nPending = std::max(pRecord->nPending - 1, 0);
    if (!bFailed)
        return;
    ++pRecord->nFailures;
    pRecord->lastAnswer = std::max(pRecord->lastAnswer, now);
}

void CLoginThrottle::Failed(std::uint32_t source, const std::string& id, Clock::time_point now)
{
    Forget(now);
    if (SRecord* pSource = m_sources.Touch(source, now)) {
        Resolve(pSource, now, true);
        // Equality, so that a slowing is counted and logged once, at the fifth failure, and not
        // again at the sixth.
        if (pSource->nFailures == kFreeSourceFailures) {
            ++m_nSlowed;
            pSource->id = id;
            m_log(AddressText(source) + SJ(" からのログインを遅らせます（失敗") +
                  std::to_string(pSource->nFailures) + SJ("回、ID") + Named(id) + SJ("）。"));
        }
    }
    SRecord* pAccount = id.empty() ? nullptr : m_accounts.Touch(id, now);
    Resolve(pAccount, now, true);
    if (pAccount && pAccount->nFailures == kFreeAccountFailures) {
        ++m_nSlowed;
        m_log(SJ("ID") + Named(id) + SJ(" へのログインを遅らせます（あちこちから失敗") +
              std::to_string(pAccount->nFailures) + SJ("回）。"));
    }
}

// A success clears its source; the account's count stands, or a guesser
// with many addresses would start afresh each time its owner logs in.
void CLoginThrottle::Succeeded(std::uint32_t source, const std::string& id, Clock::time_point now)
{
    Forget(now);
    if (const SRecord* pSource = m_sources.Find(source)) {
        // Before the erase, which ends the record pSource points to.
        EndSource(source, *pSource);
        m_sources.Erase(source);
    }
    Resolve(m_accounts.Find(id), now, false);
}

void CLoginThrottle::Abandoned(std::uint32_t source, const std::string& id)
{
    // The time is read only for a failure. lastAnswer stays, so leaving early does not win back
    // the delay already booked.
    Resolve(m_sources.Find(source), {}, false);
    Resolve(id.empty() ? nullptr : m_accounts.Find(id), {}, false);
}

bool CLoginThrottle::ForgetQuiet(Clock::time_point now, Clock::time_point& next)
{
    Forget(now);
    if (m_nSlowed == 0)
        return false;
    Clock::time_point source = Clock::time_point::max();
    Clock::time_point account = Clock::time_point::max();
    m_sources.NextQuiet(source);
    m_accounts.NextQuiet(account);
    next = std::min(source, account);
    return true;
}

int CLoginThrottle::SourceFailures(std::uint32_t source)
{
    const SRecord* pSource = m_sources.Find(source);
    return pSource ? pSource->nFailures : 0;
}

void CLoginThrottle::Forget(Clock::time_point now)
{
    m_sources.ForgetQuiet(now, [this](std::uint32_t source, const SRecord& record) {
        EndSource(source, record);
    });
    m_accounts.ForgetQuiet(now, [this](const std::string& id, const SRecord& record) {
        EndAccount(id, record);
    });
}

void CLoginThrottle::EndSource(std::uint32_t source, const SRecord& record)
{
    // A record below the limit never raised m_nSlowed, so it must not lower it.
    if (record.nFailures < kFreeSourceFailures)
        return;
    --m_nSlowed;
    m_log(AddressText(source) + SJ(" からのログインを遅らせるのをやめます。"));
}

void CLoginThrottle::EndAccount(const std::string& id, const SRecord& record)
{
    if (record.nFailures < kFreeAccountFailures)
        return;
    --m_nSlowed;
    m_log(SJ("ID") + Named(id) + SJ(" へのログインを遅らせるのをやめます。"));
}
