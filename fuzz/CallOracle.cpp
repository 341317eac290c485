/*
 * Judges one receive call by comparing the slot's state before it with the slots' records and the
 * store's contents after it. CheckCall builds a judge for a single use; it first splits the
 * recorded sends into replies and at most one broadcast, then tests replies, login, broadcast and
 * log in turn. The order matters, since the later steps read the release flag, the broadcast and
 * the ok count that the earlier ones set. The first rule that fails prints the call's reads and
 * sends and aborts the process.
 */
#include "CallOracle.h"

#include "FuzzCheck.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"
#include "server/core/Credentials.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

using Sends = std::vector<std::pair<int, std::string>>;

std::string Escaped(std::string_view bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        // Room for a backslash, "x", two hex digits and the closing NUL. The backslash itself is
        // escaped too, so a printed "\x0A" can only mean the byte 0A.
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += c >= 0x20 && c < 0x7F && c != '\\' ? std::string(1, static_cast<char>(c)) : hex;
    }
    return out;
}

std::string LoginIdOf(const CFakeSlots& slots, int nSlot)
{
    // A free slot gives an empty ID without LoginId being called on it.
    return slots.IsOccupied(nSlot) ? slots.LoginId(nSlot) : std::string();
}

bool Contains(const std::vector<std::string>& list, const std::string& s)
{
    return std::ranges::find(list, s) != list.end();
}

class CCallJudge {
public:
    CCallJudge(const CFakeSlots& slots, const SCallStart& start, const CStoreFiles& store)
        : m_slots(slots), m_start(start), m_store(store), m_nSlot(start.nSlot)
    {
    }

    void Judge()
    {
        // Printed before the check because the report in Require does not include them.
        for (const std::string& misuse : m_slots.misuses)
            std::fprintf(stderr, "  %s\n", misuse.c_str());
        Require(m_slots.misuses.empty(), "a call the slots do not allow");
        if (!m_start.bWasOccupied) {
            Require(m_slots.reads.empty() && m_slots.sends.empty() && m_slots.log.empty(),
                    "a call on a free slot did something");
            return;
        }
        // The slot was occupied before the call, so finding it free now means that the call
        // released it.
        m_bReleased = !m_slots.IsOccupied(m_nSlot);
        Require(m_slots.releases.size() == (m_bReleased ? 1u : 0u), "released other than once");
        // The lower bound also guards the later steps, which take the first and the last read
        // without looking for an empty list.
        Require(!m_slots.reads.empty() && m_slots.reads.size() <= 3, "one to three reads");
        SplitSends();
        JudgeReplies();
        JudgeLogin();
        JudgeBroadcast();
        JudgeLog();
    }

private:
    void Require(bool ok, const char* what) const
    {
        if (ok)
            return;
        // The report must come before FUZZ_CHECK, which aborts here because ok is false.
        std::fprintf(stderr, "session call on slot %d: %s\n", m_nSlot, what);
        for (const auto& read : m_slots.reads)
            std::fprintf(stderr, "  read   %s\n", Escaped(read).c_str());
        for (const auto& [k, bytes] : m_slots.sends)
            std::fprintf(stderr, "  send %d %s\n", k, Escaped(bytes).c_str());
        std::fprintf(stderr, "  login id before \"%s\" now \"%s\"\n",
                     Escaped(m_start.loginIdBefore).c_str(), Escaped(LoginIdNow()).c_str());
        FUZZ_CHECK(ok);
    }

    std::string LoginIdNow() const
    {
        return LoginIdOf(m_slots, m_nSlot);
    }

    bool IsLoggedIn(const std::string& id) const
    {
        // The empty ID is refused first: a released slot also has an empty current ID, and the two
        // would compare equal.
        return !id.empty() && id == LoginIdNow() && Contains(m_store.roster, id);
    }

    bool IsJoinNotice(const std::string& bytes) const
    {
        const std::string text = protocol::TextOfMessage(bytes);
        const std::string& suffix = protocol::JoinSuffix();
        if (bytes.size() != protocol::kJoinNoticeSize || !text.ends_with(suffix))
            return false;
        const std::string id = text.substr(0, text.size() - suffix.size());
        // The recorded login ties the notice to this call; a notice for an ID that the slot
        // already held before it does not count.
        return credentials::IsAcceptableId(id) && IsLoggedIn(id) && !m_slots.loginIds.empty();
    }

    bool IsRelay(const std::string& bytes) const
    {
        return !bytes.empty() && bytes == m_slots.reads.back()
            && IsLoggedIn(protocol::DisplayName(protocol::TextOfMessage(bytes)));
    }

    // A broadcast is the run of equal sends at the end that reaches exactly
    // the occupied slots; everything before it is a reply.
    void SplitSends()
    {
        // With slots 0, 2 and 5 occupied and the sends 2:ok, 0:X, 2:X, 5:X, the last three become
        // the broadcast if X passes as a notice or relay, and 2:ok stays a reply. On each early
        // return all sends stay replies, so a broadcast that missed a slot or came out of order
        // fails in JudgeReplies.
        m_replies = m_slots.sends;
        std::vector<int> occupied = m_slots.OccupiedSlots();
        if (occupied.empty() || m_replies.size() < occupied.size())
            return;
        Sends tail(m_replies.end() - static_cast<std::ptrdiff_t>(occupied.size()), m_replies.end());
        for (std::size_t n = 0; n < tail.size(); ++n) {
            if (tail[n].first != occupied[n] || tail[n].second != tail[0].second)
                return;
        }
        // With one slot occupied, a plain "ok" at the end also matches the slot list; this test
        // keeps it among the replies.
        if (!IsJoinNotice(tail[0].second) && !IsRelay(tail[0].second))
            return;
        m_broadcast = tail[0].second;
        m_replies.resize(m_replies.size() - tail.size());
    }

    void JudgeReplies()
    {
        for (const auto& [k, bytes] : m_replies) {
            Require(k == m_nSlot, "a reply or a stray broadcast reached another slot");
            Require(bytes == protocol::kOk || bytes == protocol::kNg, "a reply that is not ok or ng");
            m_nOk += bytes == protocol::kOk;
            m_nNg += bytes == protocol::kNg;
        }
        Require(m_nOk <= 3 && m_nNg <= 1, "too many replies");
        // One ng was counted, so m_replies is not empty and back() is valid.
        if (m_nNg == 1)
            Require(m_replies.back().second == protocol::kNg && m_bReleased, "ng without release");
    }

    bool EndsWithOk() const
    {
        // A single ok does not complete an exchange. The count comes from JudgeReplies, which must
        // have run before.
        return m_nOk >= 2 && !m_replies.empty() && m_replies.back().second == protocol::kOk;
    }

    void JudgeLogin()
    {
        Require(m_slots.loginIds.size() <= 1, "logged in twice in one call");
        if (m_slots.loginIds.empty()) {
            // Without a login the ID may change in one way only: a release leaves it empty.
            Require(LoginIdNow() == (m_bReleased ? "" : m_start.loginIdBefore), "login id changed");
            return;
        }
        const std::string& id = m_slots.loginIds.front();
        Require(!m_bReleased && EndsWithOk(), "logged in without the final ok");
        Require(credentials::IsAcceptableId(id) && Contains(m_store.ids, id),
                "logged in as an ID that is not registered");
        Require(Contains(m_store.roster, id), "logged in but not on the roster");
    }

    void JudgeBroadcast()
    {
        if (m_broadcast && IsJoinNotice(*m_broadcast))
            Require(EndsWithOk(), "join notice without a completed exchange");
        // A lone chat line under the slot's logged-in name must go out.
        const std::string& first = m_slots.reads.front();
        // Only the first read is judged here. Reads that open or carry on a login exchange are
        // exempt, as they need not be relayed.
        const std::string text = protocol::TextOfMessage(first);
        bool bExchange = text == protocol::kEntryText || text == protocol::kLoginText
                      || first.starts_with(protocol::kUserPrefix);
        // An unchanged ID rules out calls that logged the slot in under a new name or released it.
        // Without a broadcast the optional is empty and differs from first, so a dropped line
        // fails.
        if (!first.empty() && !bExchange && m_start.loginIdBefore == LoginIdNow()
            && IsLoggedIn(protocol::DisplayName(text)))
            Require(m_broadcast == first, "a chat line of the logged-in user was not relayed");
    }

    void JudgeLog()
    {
        // Converted to CP932 once, so that the comparison is with the bytes the log holds.
        static const std::string connected = SJ("接続が完了しました。");
        static const std::string released = SJ("切断されました。");
        bool bJoined = m_broadcast && IsJoinNotice(*m_broadcast);
        Require(std::ranges::count(m_slots.log, connected) == (bJoined ? 1 : 0), "join not logged once");
        const std::size_t nReleases = m_slots.releases.size();
        Require(static_cast<std::size_t>(std::ranges::count(m_slots.log, released)) == nReleases,
                "release not logged");
        // Together with the two counts above, this total leaves no room for any other line: a join
        // without a release allows exactly one.
        Require(m_slots.log.size() == (bJoined ? 1u : 0u) + nReleases, "unexpected log line");
    }

    // Their records are what the call did.
    const CFakeSlots& m_slots;
    // Held by reference, which is enough because the judge lives only within one expression in
    // CheckCall.
    const SCallStart& m_start;
    const CStoreFiles& m_store;
    const int m_nSlot;
    bool m_bReleased = false;
    Sends m_replies;
    // Stays empty unless SplitSends accepts the run at the end as a join notice or a relay.
    std::optional<std::string> m_broadcast;
    int m_nOk = 0;
    int m_nNg = 0;
};

} // namespace

SCallStart CallStart(const CFakeSlots& slots, int nSlot)
{
    return {nSlot, slots.IsOccupied(nSlot), LoginIdOf(slots, nSlot)};
}

void CheckCall(const CFakeSlots& slots, const SCallStart& start, const CStoreFiles& store)
{
    // The slots must still be as the call left them, since the current ID and the occupied slots
    // are read from them now.
    CCallJudge(slots, start, store).Judge();
}
