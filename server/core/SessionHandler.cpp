#include "server/core/SessionHandler.h"

#include "protocol/Cp932.h"
#include "server/core/AccountStore.h"
#include "server/core/AddressText.h"

#include <algorithm>
#include <optional>
#include <utility>

// One exchange's 500-byte buffer, the count of its latest read, and its own
// copy of the ID its join notice is built from.
struct CSessionHandler::CExchange {
    using IdField = std::array<char, protocol::kJoinNoticeSize>;

    std::array<char, protocol::kServerReadSize> m_buffer{};
    int m_nCount = 0;
    IdField m_szEntryId{};
    IdField m_szLoginId{};

    // The text of the buffer from byte `from` on.
    std::string Text(std::size_t from = 0) const
    {
        return protocol::TextOfMessage(m_buffer.data() + from, m_buffer.size() - from);
    }

    bool StartsWith(std::string_view prefix) const
    {
        return std::string_view(m_buffer.data(), prefix.size()) == prefix;
    }
};

namespace {

// Broadcasts held for one waiting connection beyond this mean a room far
// busier than any wait lasts; the connection is let go when its wait ends.
constexpr std::size_t kMaxHeldBytes = 1024 * 1024;

const std::string& AcceptedLine()
{
    static const std::string s = SJ("接続要求を受け取りました。");
    return s;
}

const std::string& ConnectedLine()
{
    static const std::string s = SJ("接続が完了しました。");
    return s;
}

// Copies as much of id as leaves room for the terminating NUL.
template <std::size_t N>
void CopyId(std::array<char, N>& field, const std::string& id)
{
    field.fill('\0');
    std::copy_n(id.begin(), std::min(id.size(), N - 1), field.begin());
}

} // namespace

CSessionHandler::CSessionHandler(ISlotTable& slots, CAccountStore& store, IEventLoop& loop,
                                 LogLine log, std::chrono::milliseconds acceptPause,
                                 std::chrono::milliseconds followUpPause, const SLoginLimits& limits)
    : m_slots(slots), m_store(store), m_loop(loop), m_log(std::move(log)),
      m_acceptPause(acceptPause), m_followUpPause(followUpPause), m_limits(limits),
      m_throttle(m_log, limits.firstDelay), m_waitingLimit(slots, m_limits)
{
}

void CSessionHandler::OnSocketAccept(int nSlot)
{
    if (!m_slots.IsOccupied(nSlot))
        return;
    // One address past its share of waiting connections is shown out as
    // the eleventh connection is.
    if (!m_waitingLimit.Admits(nSlot)) {
        m_log(AcceptedLine());
        m_slots.ReleaseSlot(nSlot);
        return;
    }
    const SConnection c = Connection(nSlot);
    m_waitingLimit.Start(nSlot, m_loop.Now());
    ArmDeadlines();
    Run(c, Greet(c));
}

bool CSessionHandler::OnSocketReceive(int nSlot)
{
    if (!m_slots.IsOccupied(nSlot) || IsWaiting(nSlot))
        return false;
    CExchange exchange;
    Read(nSlot, exchange);
    if (exchange.m_nCount <= 0)
        return false;
    const std::string text = exchange.Text();
    const SConnection c = Connection(nSlot);
    if (text == protocol::kEntryText) {
        Run(c, Register(c, exchange));
        return false;
    }
    if (text == protocol::kLoginText || exchange.StartsWith(protocol::kUserPrefix)) {
        Run(c, LogIn(c, exchange));
        return false;
    }
    Relay(nSlot, exchange);
    return exchange.m_nCount == static_cast<int>(exchange.m_buffer.size());
}

void CSessionHandler::OnSocketClose(int nSlot)
{
    // What came before the close is handled first, also when the close was
    // set aside while those bytes waited behind an exchange. A waiting
    // connection reads nothing, so this stops at its wait.
    while (OnSocketReceive(nSlot)) {
    }
    if (IsWaiting(nSlot))
        m_waits[static_cast<std::size_t>(nSlot)].bClosed = true;
    else
        m_slots.ReleaseSlot(nSlot);
}

// The bytes may leave together with the others broadcast in this pass of the
// event loop; what each connection receives, and its order, are the same.
void CSessionHandler::Broadcast(const char* pBytes, int nLength)
{
    const std::string_view bytes(pBytes, static_cast<std::size_t>(nLength));
    for (int k = 0; k < ISlotTable::kSlotCount; ++k) {
        if (!m_slots.IsOccupied(k))
            continue;
        if (!IsWaiting(k)) {
            m_slots.SendLater(k, bytes);
            continue;
        }
        SWait& wait = m_waits[static_cast<std::size_t>(k)];
        wait.held.append(bytes);
        if (wait.held.size() > kMaxHeldBytes) {
            wait.held.clear();
            wait.bClosed = true;
        }
    }
}

// "ok", then the follow-up read when the pause has passed: whatever has
// arrived by then is the message, and nothing is empty text. False, with
// nothing read, when the connection is gone meanwhile.
auto CSessionHandler::OkThenFollowUp(SConnection c, CExchange& exchange)
{
    m_slots.Send(c.nSlot, protocol::kOk);
    return PauseThen(m_loop, m_followUpPause, [this, c, &exchange] {
        if (!IsCurrent(c))
            return false;
        Read(c.nSlot, exchange);
        return true;
    });
}

// The attempt's answer waits for its turn, which is now unless its source
// or its account keeps failing. False, the turn given up, when the
// connection is gone meanwhile.
auto CSessionHandler::AnswerTurn(SConnection c, std::uint32_t source, const std::string& id)
{
    const auto turn = m_throttle.Turn(source, id, m_loop.Now());
    return PauseThen(m_loop, Until(turn), [this, c, source, id] {
        if (IsCurrent(c))
            return true;
        m_throttle.Abandoned(source, id);
        return false;
    });
}

CExchangeTask CSessionHandler::Greet(SConnection c)
{
    co_await Pause(m_loop, m_acceptPause);
    if (!IsCurrent(c))
        co_return;
    m_slots.Send(c.nSlot, protocol::kGreeting);
    m_log(AcceptedLine());
    EndWait(c);
}

CExchangeTask CSessionHandler::Register(SConnection c, CExchange exchange)
{
    if (!co_await OkThenFollowUp(c, exchange))
        co_return;
    const std::string id = exchange.Text();
    CopyId(exchange.m_szEntryId, id);
    if (!m_store.CheckIdFree(id)) {
        Refuse(c);
        co_return;
    }
    if (!co_await OkThenFollowUp(c, exchange))
        co_return;
    const std::string password = exchange.Text();
    std::optional<CPasswordCheck> check = m_store.NewAccountCheck(password);
    while (check) {
        check = co_await Beside(m_loop, std::move(*check));
        if (!IsCurrent(c))
            co_return;
        // Another registration may have stored an account meanwhile; the
        // check then runs again against what is stored now.
        if (!check->Passed() || m_store.IsCurrent(*check))
            break;
        check = m_store.NewAccountCheck(password);
    }
    if (!check || !m_store.StoreAccount(id, *check)) {
        Refuse(c);
        co_return;
    }
    m_slots.SetLoginId(c.nSlot, id);
    m_slots.Send(c.nSlot, protocol::kOk);
    EndWait(c);
    AnnounceJoin(exchange.m_szEntryId);
}

CExchangeTask CSessionHandler::LogIn(SConnection c, CExchange exchange)
{
    if (exchange.Text() == protocol::kLoginText) {
        if (!co_await OkThenFollowUp(c, exchange))
            co_return;
        // The follow-up is handled in the login request's place, whatever it is.
        if (!exchange.StartsWith(protocol::kUserPrefix)) {
            EndWait(c);
            Relay(c.nSlot, exchange);
            co_return;
        }
    }
    const std::string id = exchange.Text(protocol::kUserPrefix.size());
    CopyId(exchange.m_szLoginId, id);
    const CAccountStore::SLookUp found = m_store.LookUpUser(id);
    const std::uint32_t source = m_slots.PeerAddress(c.nSlot);
    const bool bCounted = !m_limits.IsExempt(source);
    if (found.result == CAccountStore::ELookUpResult::NotRegistered) {
        if (bCounted && !co_await AnswerTurn(c, source, {}))
            co_return;
        if (bCounted)
            LoginFailed(source, {});
        Release(c);
        co_return;
    }
    if (!co_await OkThenFollowUp(c, exchange))
        co_return;
    // The nine bytes before the password are not examined.
    const std::string password = exchange.Text(protocol::kPasswordPrefix.size());
    if (bCounted && !co_await AnswerTurn(c, source, id))
        co_return;
    const CPasswordCheck check =
        co_await Beside(m_loop, m_store.LoginCheck(found.nAccount, password));
    if (!IsCurrent(c)) {
        if (bCounted)
            m_throttle.Abandoned(source, id);
        co_return;
    }
    if (!check.Passed()) {
        if (bCounted)
            LoginFailed(source, id);
        Release(c);
        co_return;
    }
    if (bCounted)
        m_throttle.Succeeded(source, id, m_loop.Now());
    m_store.AcceptLogin(found.nAccount);
    m_slots.SetLoginId(c.nSlot, id);
    m_slots.Send(c.nSlot, protocol::kOk);
    EndWait(c);
    if (found.result == CAccountStore::ELookUpResult::FirstLogin)
        AnnounceJoin(exchange.m_szLoginId);
}

void CSessionHandler::LoginFailed(std::uint32_t source, const std::string& id)
{
    m_throttle.Failed(source, id, m_loop.Now());
    ArmSweep();
}

// A slowing that ends by its quiet time is logged when it ends, not at the
// next attempt, which may never come.
void CSessionHandler::ArmSweep()
{
    std::chrono::steady_clock::time_point next;
    if (m_bSweepArmed || !m_throttle.ForgetQuiet(m_loop.Now(), next))
        return;
    m_bSweepArmed = true;
    m_loop.After(Until(next), [this] {
        m_bSweepArmed = false;
        ArmSweep();
    });
}

void CSessionHandler::ArmDeadlines()
{
    std::chrono::steady_clock::time_point next;
    if (m_bDeadlinesArmed || !m_waitingLimit.NextDeadline(next))
        return;
    m_bDeadlinesArmed = true;
    m_loop.After(Until(next), [this] {
        m_bDeadlinesArmed = false;
        CloseOverdue();
        ArmDeadlines();
    });
}

void CSessionHandler::CloseOverdue()
{
    for (const int nSlot : m_waitingLimit.Overdue(m_loop.Now())) {
        m_log(AddressText(m_slots.PeerAddress(nSlot)) + SJ(" からの接続は") +
              std::to_string(m_limits.loginWait.count()) +
              SJ("秒のうちにログインも登録もしなかったので閉じます。"));
        Release(Connection(nSlot));
    }
}

std::chrono::milliseconds CSessionHandler::Until(std::chrono::steady_clock::time_point when) const
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - m_loop.Now());
    return std::max(left, std::chrono::milliseconds(0));
}

// The connection waits from here until EndWait or its release.
void CSessionHandler::Run(SConnection c, CExchangeTask task)
{
    m_waits[static_cast<std::size_t>(c.nSlot)] = SWait{c.nSerial, false, {}};
    task.Start([this, c] {
        // One client's failed exchange ends that client, not the server.
        if (IsCurrent(c))
            Release(c);
    });
}

// Held broadcasts follow the reply just sent, in order; the notifications
// set aside meanwhile are handled now, as if they came at this moment.
void CSessionHandler::EndWait(SConnection c)
{
    SWait wait = std::exchange(m_waits[static_cast<std::size_t>(c.nSlot)], SWait{});
    if (!wait.held.empty())
        m_slots.SendLater(c.nSlot, wait.held);
    m_slots.PostAgain(c.nSlot, wait.bClosed);
}

bool CSessionHandler::IsWaiting(int nSlot) const
{
    const std::intptr_t nSerial = m_waits[static_cast<std::size_t>(nSlot)].nSerial;
    return nSerial != 0 && nSerial == m_slots.Serial(nSlot);
}

bool CSessionHandler::IsCurrent(SConnection c) const
{
    return m_slots.IsOccupied(c.nSlot) && m_slots.Serial(c.nSlot) == c.nSerial;
}

CSessionHandler::SConnection CSessionHandler::Connection(int nSlot) const
{
    return {nSlot, m_slots.Serial(nSlot)};
}

void CSessionHandler::Read(int nSlot, CExchange& exchange)
{
    exchange.m_buffer.fill('\0');
    exchange.m_nCount = m_slots.Receive(nSlot, exchange.m_buffer.data(),
                                        static_cast<int>(exchange.m_buffer.size()));
}

// Only a line whose display name is the ID logged in on this very slot, and
// on the roster, goes out: exactly the bytes read, to everyone. After "JUDGE"
// the read may have delivered nothing, and then there is nothing to relay.
void CSessionHandler::Relay(int nSlot, const CExchange& exchange)
{
    const std::string name = protocol::DisplayName(exchange.Text());
    if (exchange.m_nCount > 0 && name == m_slots.LoginId(nSlot) && m_store.IsOnRoster(name))
        Broadcast(exchange.m_buffer.data(), exchange.m_nCount);
}

void CSessionHandler::Refuse(SConnection c)
{
    m_slots.Send(c.nSlot, protocol::kNg);
    Release(c);
}

void CSessionHandler::Release(SConnection c)
{
    m_waits[static_cast<std::size_t>(c.nSlot)] = SWait{};
    m_slots.ReleaseSlot(c.nSlot);
}

void CSessionHandler::AnnounceJoin(std::array<char, protocol::kJoinNoticeSize>& szId)
{
    const std::string notice = protocol::JoinNotice(szId.data());
    std::copy(notice.begin(), notice.end(), szId.begin());
    Broadcast(szId.data(), static_cast<int>(szId.size()));
    m_log(ConnectedLine());
}
