/*
 * Drives one timed run of chat traffic over all the clients from a single thread with epoll.
 * FillWindow sends stamped frames until a client has m_nWindow unanswered or may send no more.
 * Drain decodes what comes back, and Deliver checks each stamp, records it in the tally and lowers
 * the sender's outstanding count, which makes room for the next FillWindow. The loop ends when
 * sending is over and nothing is missing, or when deliveries stop for too long.
 */
#include "ChatPhase.h"

#include "Payload.h"
#include "ProcStats.h"

#include <cerrno>
#include <stdexcept>
#include <sys/epoll.h>
#include <unistd.h>

namespace {

// A run whose deliveries stop for this long counts what is missing as lost.
constexpr std::uint64_t kIdleLimitNs = 3'000'000'000;

} // namespace

// With an echo every client should get a frame, otherwise every client but its sender: for 10
// clients, 10 or 9 deliveries a frame.
CChatPhase::CChatPhase(std::vector<SConnection>& clients, const IFraming& framing,
                       const COptions& options, int run, int window)
    : m_clients(clients), m_framing(framing), m_options(options), m_nRun(run), m_nWindow(window),
      m_bEcho(options.mode == Mode::Kovalt),
      m_tally(options.clients, options.frames, m_bEcho ? options.clients : options.clients - 1),
      m_outstanding(clients.size()), m_sent(clients.size()), m_watchingWrites(clients.size())
{
    for (int k = 0; k < options.clients; ++k)
        m_ids.push_back(AccountId(options.firstAccount + k));
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    for (std::size_t k = 0; k < clients.size(); ++k) {
        epoll_event ev{EPOLLIN, {.u64 = k}};
        epoll_ctl(m_epoll, EPOLL_CTL_ADD, clients[k].Fd(), &ev);
    }
}

CChatPhase::~CChatPhase() { close(m_epoll); }

CRunResult CChatPhase::Run()
{
    std::uint64_t relayCpu = ProcessCpuNs(m_options.relayPid);
    std::uint64_t ownCpu = OwnCpuNs();
    // The last delivery starts out as the start time, so that the idle limit has something to
    // count from before any frame arrives.
    m_startNs = m_lastDeliveryNs = NowNs();
    m_sendUntilNs = m_startNs + static_cast<std::uint64_t>(m_options.seconds * 1e9);
    Loop();
    m_result.relayCpuNs = m_options.relayPid ? ProcessCpuNs(m_options.relayPid) - relayCpu : 0;
    m_result.ownCpuNs = OwnCpuNs() - ownCpu;
    m_result.framesSent = FramesSent();
    m_result.deliveries = m_tally.Deliveries();
    m_result.lost = m_tally.Missing(m_result.framesSent);
    // Measured to the last counted delivery, so the idle wait after a loss is left out.
    m_result.seconds = static_cast<double>(m_lastDeliveryNs - m_startNs) / 1e9;
    m_result.p50Ns = m_tally.LatencyQuantile(0.50);
    m_result.p99Ns = m_tally.LatencyQuantile(0.99);
    return m_result;
}

void CChatPhase::Loop()
{
    for (int k = 0; k < static_cast<int>(m_clients.size()); ++k)
        FillWindow(k);
    epoll_event events[64];
    while (!Finished() && NowNs() - m_lastDeliveryNs < kIdleLimitNs) {
        // The 100 ms timeout lets the loop check the idle limit and the end of sending even when
        // no socket is ready.
        int n = epoll_wait(m_epoll, events, 64, 100);
        if (n < 0 && errno != EINTR)
            throw std::runtime_error("epoll_wait failed");
        for (int i = 0; i < n; ++i) {
            int k = static_cast<int>(events[i].data.u64);
            if (events[i].events & EPOLLOUT)
                m_clients[k].Flush();
            if (events[i].events & (EPOLLIN | EPOLLERR | EPOLLHUP))
                Drain(k);
        }
        // All clients are visited, not just those with events, since a frame read by one client
        // can open the window of another.
        for (int k = 0; k < static_cast<int>(m_clients.size()); ++k)
            FillWindow(k);
    }
}

// Frames that become due together go out in one send, as a client's
// back-to-back sends would meet in the socket anyway.
void CChatPhase::FillWindow(int k)
{
    SConnection& c = m_clients[static_cast<std::size_t>(k)];
    std::string burst;
    while (m_outstanding[k] < m_nWindow && MaySend(k)) {
        CStamp stamp{k, m_nRun, m_sent[k]++, NowNs()};
        burst += m_framing.Encode(m_ids[k], PayloadText(stamp));
        ++m_outstanding[k];
    }
    if (!burst.empty())
        c.Send(burst);
    WatchWrites(k);
}

void CChatPhase::WatchWrites(int k)
{
    // EPOLLOUT is watched only while bytes are queued; a writable socket would otherwise end every
    // wait at once and keep the loop spinning.
    bool want = m_clients[k].HasQueued();
    if (want == m_watchingWrites[k])
        return;
    m_watchingWrites[k] = want;
    epoll_event ev{EPOLLIN | (want ? EPOLLOUT : 0u), {.u64 = static_cast<std::uint64_t>(k)}};
    epoll_ctl(m_epoll, EPOLL_CTL_MOD, m_clients[k].Fd(), &ev);
}

void CChatPhase::Drain(int k)
{
    SConnection& c = m_clients[static_cast<std::size_t>(k)];
    c.Receive();
    // One arrival time serves the whole batch, so decoding time is not added to the later
    // messages' latency.
    std::uint64_t now = NowNs();
    std::size_t pos = 0;
    for (;;) {
        CReceived message = m_framing.Next(c.Inbox(), pos);
        if (message.kind == CReceived::Kind::Incomplete)
            break;
        if (message.kind == CReceived::Kind::Malformed)
            ++m_result.malformed;
        if (message.kind == CReceived::Kind::Chat)
            Deliver(k, message, now);
    }
    // An incomplete frame at the end stays in the inbox for the next read to finish.
    c.Consume(pos);
}

void CChatPhase::Deliver(int receiver, const CReceived& message, std::uint64_t nowNs)
{
    auto stamp = ParsePayload(message.text);
    // Checked before the sender and name, so a late frame of an earlier run counts as stale, not
    // malformed.
    if (stamp && stamp->run != m_nRun) {
        ++m_result.stale;
        return;
    }
    if (!stamp || stamp->sender >= static_cast<int>(m_ids.size()) || message.name != m_ids[stamp->sender]) {
        ++m_result.malformed;
        return;
    }
    auto outcome = m_tally.Record(receiver, *stamp, nowNs);
    if (outcome != CDeliveryTally::Outcome::Counted) {
        ++(outcome == CDeliveryTally::Outcome::Duplicate ? m_result.duplicates : m_result.malformed);
        return;
    }
    m_lastDeliveryNs = nowNs;
    // With an echo, the sender's own copy frees its window slot; without one, the slot stays taken
    // until the tally calls the frame complete.
    bool answered = m_bEcho ? receiver == stamp->sender : m_tally.Complete(*stamp);
    if (answered)
        --m_outstanding[stamp->sender];
}

bool CChatPhase::MaySend(int k) const
{
    return m_sent[k] < static_cast<std::uint32_t>(m_options.frames) && NowNs() < m_sendUntilNs;
}

bool CChatPhase::Finished() const
{
    for (int k = 0; k < static_cast<int>(m_clients.size()); ++k) {
        if (MaySend(k))
            return false;
    }
    return m_tally.Missing(FramesSent()) == 0;
}

std::uint64_t CChatPhase::FramesSent() const
{
    std::uint64_t total = 0;
    for (auto n : m_sent)
        total += n;
    return total;
}
