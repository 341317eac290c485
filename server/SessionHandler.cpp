#include "SessionHandler.h"

#include "AccountStore.h"
#include "Cp932.h"

#include <algorithm>
#include <thread>

// The 500-byte buffer of one call and the count of its latest read.
struct CSessionHandler::CExchange {
    std::array<char, protocol::kServerReadSize> buffer{};
    int nCount = 0;

    // The text of the buffer from byte `from` on.
    std::string Text(std::size_t from = 0) const
    {
        return protocol::TextOfMessage(buffer.data() + from, buffer.size() - from);
    }

    bool StartsWith(std::string_view prefix) const
    {
        return std::string_view(buffer.data(), prefix.size()) == prefix;
    }
};

namespace {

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

CSessionHandler::CSessionHandler(ISlotTable& slots, CAccountStore& store, LogLine log,
                                 std::chrono::milliseconds pause)
    : m_slots(slots), m_store(store), m_log(std::move(log)), m_pause(pause)
{
}

bool CSessionHandler::OnSocketReceive(int nSlot)
{
    if (!m_slots.IsOccupied(nSlot))
        return false;
    CExchange exchange;
    Read(nSlot, exchange);
    if (exchange.nCount <= 0)
        return false;
    const std::string text = exchange.Text();
    if (text == protocol::kEntryText) {
        Register(nSlot, exchange);
        return false;
    }
    if (text == protocol::kLoginText) {
        m_slots.Send(nSlot, protocol::kOk);
        // The follow-up is handled in the login request's place, whatever it is.
        FollowUpRead(nSlot, exchange);
    }
    if (exchange.StartsWith(protocol::kUserPrefix)) {
        LogIn(nSlot, exchange);
        return false;
    }
    Relay(nSlot, exchange);
    return exchange.nCount == static_cast<int>(exchange.buffer.size());
}

// The bytes may leave together with the others broadcast in this pass of the
// event loop; what each connection receives, and its order, are the same.
void CSessionHandler::Broadcast(const char* pBytes, int nLength)
{
    for (int k = 0; k < ISlotTable::kSlotCount; ++k) {
        if (m_slots.IsOccupied(k))
            m_slots.SendLater(k, std::string_view(pBytes, static_cast<std::size_t>(nLength)));
    }
}

void CSessionHandler::Read(int nSlot, CExchange& exchange)
{
    exchange.buffer.fill('\0');
    exchange.nCount =
        m_slots.Receive(nSlot, exchange.buffer.data(), static_cast<int>(exchange.buffer.size()));
}

// Whatever has arrived when the pause ends is the message; nothing is empty text.
void CSessionHandler::FollowUpRead(int nSlot, CExchange& exchange)
{
    std::this_thread::sleep_for(m_pause);
    Read(nSlot, exchange);
}

void CSessionHandler::Register(int nSlot, CExchange& exchange)
{
    m_slots.Send(nSlot, protocol::kOk);
    FollowUpRead(nSlot, exchange);
    const std::string id = exchange.Text();
    CopyId(m_szEntryId, id);
    if (!m_store.CheckIdFree(id)) {
        Refuse(nSlot);
        return;
    }
    m_slots.Send(nSlot, protocol::kOk);
    FollowUpRead(nSlot, exchange);
    if (!m_store.AcceptNewPassword(exchange.Text())) {
        Refuse(nSlot);
        return;
    }
    m_slots.SetLoginId(nSlot, id);
    m_slots.Send(nSlot, protocol::kOk);
    AnnounceJoin(m_szEntryId);
}

void CSessionHandler::LogIn(int nSlot, CExchange& exchange)
{
    const std::string id = exchange.Text(protocol::kUserPrefix.size());
    CopyId(m_szLoginId, id);
    auto found = m_store.LookUpUser(id);
    if (found == CAccountStore::LookUpResult::NotRegistered) {
        m_slots.ReleaseSlot(nSlot);
        return;
    }
    m_slots.Send(nSlot, protocol::kOk);
    FollowUpRead(nSlot, exchange);
    // The nine bytes before the password are not examined.
    if (!m_store.CheckPassword(exchange.Text(protocol::kPasswordPrefix.size()))) {
        m_slots.ReleaseSlot(nSlot);
        return;
    }
    m_slots.SetLoginId(nSlot, id);
    m_slots.Send(nSlot, protocol::kOk);
    if (found == CAccountStore::LookUpResult::FirstLogin)
        AnnounceJoin(m_szLoginId);
}

// Only a line whose display name is the ID logged in on this very slot, and
// on the roster, goes out: exactly the bytes read, to everyone. After "JUDGE"
// the read may have delivered nothing, and then there is nothing to relay.
void CSessionHandler::Relay(int nSlot, const CExchange& exchange)
{
    const std::string name = protocol::DisplayName(exchange.Text());
    if (exchange.nCount > 0 && name == m_slots.LoginId(nSlot) && m_store.IsOnRoster(name))
        Broadcast(exchange.buffer.data(), exchange.nCount);
}

void CSessionHandler::Refuse(int nSlot)
{
    m_slots.Send(nSlot, protocol::kNg);
    m_slots.ReleaseSlot(nSlot);
}

void CSessionHandler::AnnounceJoin(IdField& szId)
{
    const std::string notice = protocol::JoinNotice(szId.data());
    std::copy(notice.begin(), notice.end(), szId.begin());
    Broadcast(szId.data(), static_cast<int>(szId.size()));
    m_log(ConnectedLine());
}
