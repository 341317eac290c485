/*
 * Opens connections one by one, gives each a list of chunks made up beforehand, and on every turn
 * of Run either opens another or lets one act. Replies are never awaited, so steps may reach the
 * server too early as well as in time. A connection with no chunks left is dropped on its next
 * turn, and Run ends once all have been tried and dropped.
 */
#include "NoiseClients.h"

#include "protocol/Protocol.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace {

// More than the 10 slots, so some are turned away.
constexpr std::size_t kMaxOpen = 12;
constexpr int kMaxGapMs = 40;

} // namespace

// login holds the ID, then the password.
CNoiseClients::CNoiseClients(int nPort, std::uint64_t seed, std::vector<std::string> login,
                             std::vector<std::string> names)
    : m_nPort(nPort), m_rng(seed), m_login(std::move(login)), m_names(std::move(names))
{
}

void CNoiseClients::Run(int nConnections)
{
    int nOpened = 0;
    // nOpened counts tries, so a refused connection uses one up and is not replaced.
    while (nOpened < nConnections || !m_open.empty()) {
        const bool bRoom = m_open.size() < kMaxOpen && nOpened < nConnections;
        if (bRoom && (m_open.empty() || Uniform(0, 3) == 0)) {
            Open();
            ++nOpened;
        } else if (!m_open.empty()) {
            // A kept m_nNext stays right because Open only appends; Act returns false whenever it
            // erases, which brings back the random pick.
            const std::size_t k = m_nNext < m_open.size() ? m_nNext : Index(m_open.size());
            // Often the same one goes on at once, so some steps come in time.
            m_nNext = Act(k) && Uniform(0, 1) ? k : SIZE_MAX;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(Uniform(0, kMaxGapMs)));
    }
}

void CNoiseClients::Open()
{
    try {
        // The client is built before Plan runs, so a refused connection takes nothing from the
        // registration ration.
        m_open.push_back({std::make_unique<CRawClient>(m_nPort), Plan()});
    } catch (const std::runtime_error&) {
        // A full backlog may refuse; the next try comes soon.
    }
}

// The next chunk of one connection; after its last, a close or a reset.
bool CNoiseClients::Act(std::size_t k)
{
    SConnection& connection = m_open[k];
    if (!connection.chunks.empty()) {
        try {
            connection.pClient->Send(connection.chunks.front());
            connection.chunks.erase(connection.chunks.begin());
            return true;
        } catch (const std::runtime_error&) {
            // The server let it go.
        }
    }
    if (Uniform(0, 1))
        connection.pClient->Reset();
    m_open.erase(m_open.begin() + static_cast<std::ptrdiff_t>(k));
    return false;
}

std::vector<std::string> CNoiseClients::Plan()
{
    if (Uniform(0, 1))
        return Exchange();
    // No chunks at all is a case too: the client connects and goes without a word.
    std::vector<std::string> chunks(static_cast<std::size_t>(Uniform(0, 6)));
    std::generate(chunks.begin(), chunks.end(), [this] { return Chunk(); });
    return chunks;
}

// A registration or a login, each step now and then noise instead.
std::vector<std::string> CNoiseClients::Exchange()
{
    std::vector<std::string> steps;
    if (m_nRegistrationsLeft > 0 && Uniform(0, 1)) {
        // Counted when planned, whether or not its steps survive the noise below.
        --m_nRegistrationsLeft;
        steps = {protocol::kEntryRequest, RandomBytes(1, 18, true), RandomBytes(1, 18, true)};
    } else {
        steps = {protocol::kLoginRequest, protocol::UserMessage(m_login[0]),
                 protocol::PasswordMessage(m_login[1])};
        if (Uniform(0, 1))
            steps.erase(steps.begin());
    }
    // Each step has a 1 in 5 chance of being replaced, so a three-step exchange is left alone
    // about half the time (0.8 cubed is 0.512).
    for (auto& step : steps) {
        if (Uniform(0, 4) == 0)
            step = Chunk();
    }
    return steps;
}

// No case here sends the entry request on purpose, so registrations are begun through the ration
// in Exchange.
std::string CNoiseClients::Chunk()
{
    switch (Uniform(0, 6)) {
    case 0:
        return protocol::kLoginRequest + RandomBytes(0, 3, false);
    case 1:
        return protocol::UserMessage(Uniform(0, 1) ? AnyName() : RandomBytes(0, 24, true));
    case 2:
        return protocol::PasswordMessage(Uniform(0, 1) ? AnyName() : RandomBytes(0, 24, true));
    case 3:
        return Uniform(0, 1) ? AnyName() : RandomBytes(1, 24, true);
    case 4:
        return protocol::ChatFrame(AnyName(), RandomBytes(0, 400, false));
    case 5:
        return protocol::LeaveNotice(AnyName());
    default:
        return RandomBytes(1, 1200, false);
    }
}

std::string CNoiseClients::RandomBytes(int nMin, int nMax, bool bPrintable)
{
    std::string bytes(static_cast<std::size_t>(Uniform(nMin, nMax)), '\0');
    for (char& c : bytes)
        c = static_cast<char>(bPrintable ? Uniform(0x21, 0x7E) : Uniform(0, 255));
    return bytes;
}

const std::string& CNoiseClients::AnyName() { return m_names[Index(m_names.size())]; }

// nCount must be at least 1: 0 would give the range 0 to -1, which the distribution does not
// allow.
std::size_t CNoiseClients::Index(std::size_t nCount)
{
    return static_cast<std::size_t>(Uniform(0, static_cast<int>(nCount) - 1));
}

int CNoiseClients::Uniform(int nLow, int nHigh)
{
    return std::uniform_int_distribution<int>(nLow, nHigh)(m_rng);
}
