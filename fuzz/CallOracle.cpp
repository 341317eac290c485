#include "CallOracle.h"

#include "protocol/Cp932.h"
#include "server/core/Credentials.h"
#include "FuzzCheck.h"
#include "protocol/Protocol.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

using CCall = CScriptedSlots::CCall;
using Sends = std::vector<std::pair<int, std::string>>;

std::string Escaped(std::string_view bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += c >= 0x20 && c < 0x7F && c != '\\' ? std::string(1, static_cast<char>(c)) : hex;
    }
    return out;
}

bool Contains(const std::vector<std::string>& list, const std::string& s)
{
    return std::ranges::find(list, s) != list.end();
}

class CCallJudge {
public:
    CCallJudge(const CScriptedSlots& slots, const CStoreFiles& store)
        : m_slots(slots), m_store(store), m_call(slots.LastCall()), m_nSlot(m_call.nSlot)
    {
    }

    void Judge()
    {
        if (!m_call.bWasOccupied) {
            Require(m_call.reads.empty() && m_call.sends.empty() && m_call.log.empty(),
                    "a call on a free slot did something");
            return;
        }
        m_bReleased = !m_slots.IsOccupied(m_nSlot);
        Require(m_call.nReleases == (m_bReleased ? 1 : 0), "released other than once");
        Require(!m_call.reads.empty() && m_call.reads.size() <= 3, "one to three reads");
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
        std::fprintf(stderr, "session call on slot %d: %s\n", m_nSlot, what);
        for (const auto& read : m_call.reads)
            std::fprintf(stderr, "  read   %s\n", Escaped(read).c_str());
        for (const auto& [k, bytes] : m_call.sends)
            std::fprintf(stderr, "  send %d %s\n", k, Escaped(bytes).c_str());
        std::fprintf(stderr, "  login id before \"%s\" now \"%s\"\n",
                     Escaped(m_call.loginIdBefore).c_str(), Escaped(LoginIdNow()).c_str());
        FUZZ_CHECK(ok);
    }

    std::string LoginIdNow() const
    {
        return m_slots.IsOccupied(m_nSlot) ? m_slots.LoginId(m_nSlot) : std::string();
    }

    bool IsLoggedIn(const std::string& id) const
    {
        return !id.empty() && id == LoginIdNow() && Contains(m_store.roster, id);
    }

    bool IsJoinNotice(const std::string& bytes) const
    {
        const std::string text = protocol::TextOfMessage(bytes);
        const std::string& suffix = protocol::JoinSuffix();
        if (bytes.size() != protocol::kJoinNoticeSize || !text.ends_with(suffix))
            return false;
        const std::string id = text.substr(0, text.size() - suffix.size());
        return credentials::IsAcceptableId(id) && IsLoggedIn(id) && !m_call.loginIds.empty();
    }

    bool IsRelay(const std::string& bytes) const
    {
        return !bytes.empty() && bytes == m_call.reads.back()
            && IsLoggedIn(protocol::DisplayName(protocol::TextOfMessage(bytes)));
    }

    // A broadcast is the run of equal sends at the end that reaches exactly
    // the occupied slots; everything before it is a reply.
    void SplitSends()
    {
        m_replies = m_call.sends;
        std::vector<int> occupied = m_slots.OccupiedSlots();
        if (occupied.empty() || m_replies.size() < occupied.size())
            return;
        Sends tail(m_replies.end() - static_cast<std::ptrdiff_t>(occupied.size()), m_replies.end());
        for (std::size_t n = 0; n < tail.size(); ++n) {
            if (tail[n].first != occupied[n] || tail[n].second != tail[0].second)
                return;
        }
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
        if (m_nNg == 1)
            Require(m_replies.back().second == protocol::kNg && m_bReleased, "ng without release");
    }

    bool EndsWithOk() const
    {
        return m_nOk >= 2 && !m_replies.empty() && m_replies.back().second == protocol::kOk;
    }

    void JudgeLogin()
    {
        Require(m_call.loginIds.size() <= 1, "logged in twice in one call");
        if (m_call.loginIds.empty()) {
            Require(LoginIdNow() == (m_bReleased ? "" : m_call.loginIdBefore), "login id changed");
            return;
        }
        const std::string& id = m_call.loginIds.front();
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
        const std::string& first = m_call.reads.front();
        const std::string text = protocol::TextOfMessage(first);
        bool bExchange = text == protocol::kEntryText || text == protocol::kLoginText
                      || first.starts_with(protocol::kUserPrefix);
        if (!first.empty() && !bExchange && m_call.loginIdBefore == LoginIdNow()
            && IsLoggedIn(protocol::DisplayName(text)))
            Require(m_broadcast == first, "a chat line of the logged-in user was not relayed");
    }

    void JudgeLog()
    {
        static const std::string connected = SJ("接続が完了しました。");
        static const std::string released = SJ("切断されました。");
        bool bJoined = m_broadcast && IsJoinNotice(*m_broadcast);
        Require(std::ranges::count(m_call.log, connected) == (bJoined ? 1 : 0), "join not logged once");
        Require(std::ranges::count(m_call.log, released) == m_call.nReleases, "release not logged");
        Require(m_call.log.size() == (bJoined ? 1u : 0u) + m_call.nReleases, "unexpected log line");
    }

    const CScriptedSlots& m_slots;
    const CStoreFiles& m_store;
    const CCall& m_call;
    const int m_nSlot;
    bool m_bReleased = false;
    Sends m_replies;
    std::optional<std::string> m_broadcast;
    int m_nOk = 0;
    int m_nNg = 0;
};

} // namespace

void CheckCall(const CScriptedSlots& slots, const CStoreFiles& store)
{
    CCallJudge(slots, store).Judge();
}
