/*
 * Puts a steady chat load on the server and measures delivery with timestamps carried inside the
 * messages. The sending thread writes phase, sequence number and send time into each frame; the
 * receiving thread parses them back from every connection and files the latency under the phase of
 * sending, even when the phase has since moved on. Both threads change m_figures under m_mutex.
 * Start must come before Stop, and the figures are read after Stop, because their accessor takes
 * no lock.
 */
#include "Chatters.h"

#include "Churner.h"
#include "protocol/Protocol.h"

#include <charconv>
#include <poll.h>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kSeparator = "\x81\x46";

// Sender and receiver share this process and its steady clock, so the two readings can be
// subtracted, and setting the system time does not disturb them.
long NowNs()
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
}

// "phase seq sent_ns" after the name and its separator.
std::string FrameText(Phase phase, long nSeq)
{
    return std::to_string(static_cast<int>(phase)) + " " + std::to_string(nSeq) + " " +
           std::to_string(NowNs());
}

} // namespace

CChatters::CChatters(const CServer& server)
{
    std::vector<std::thread> registrations;
    // All connections exist before the first thread starts: the threads index a vector that no
    // longer grows, and a failed connect throws while there is nothing to join.
    for (int k = 0; k < kCount; ++k)
        m_wires.push_back(std::make_unique<CWire>(server));
    std::atomic<int> nFailed{0};
    for (int k = 0; k < kCount; ++k) {
        registrations.emplace_back([this, k, &nFailed] {
            const std::string id = "c" + std::to_string(k);
            if (!Register(*m_wires[static_cast<std::size_t>(k)], id, "pw" + id))
                ++nFailed;
        });
    }
    for (auto& t : registrations)
        t.join();
    // Thrown only after every join, since destroying a thread that is still joinable ends the
    // program.
    if (nFailed > 0)
        throw std::runtime_error("a chatter could not register");
}

// Covers an exit without Stop; after Stop neither thread is joinable. The joins come before the
// members go, as both loops use m_wires.
CChatters::~CChatters()
{
    m_bSending = false;
    m_bReceiving = false;
    if (m_sender.joinable())
        m_sender.join();
    if (m_receiver.joinable())
        m_receiver.join();
}

// The sender keeps a reference to phase, so phase must outlive that thread.
void CChatters::Start(std::chrono::milliseconds interval, const std::atomic<Phase>& phase)
{
    m_bSending = true;
    m_bReceiving = true;
    m_receiver = std::thread([this] { ReceiveLoop(); });
    m_sender = std::thread([this, interval, &phase] { SendLoop(interval, phase); });
}

void CChatters::Stop(std::chrono::milliseconds grace)
{
    m_bSending = false;
    // With the sender finished, the sent counts are final and Expected no longer moves while the
    // loop below compares against it.
    m_sender.join();
    const auto deadline = Clock::now() + grace;
    for (;;) {
        {
            // Held for the sum only and released before the sleep, so that the receiver can record
            // the frames being waited for.
            std::scoped_lock lock(m_mutex);
            long nDelivered = 0;
            for (const auto& f : m_figures)
                nDelivered += f.nDelivered;
            if (nDelivered >= Expected())
                break;
        }
        if (Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_bReceiving = false;
    m_receiver.join();
}

void CChatters::SendLoop(std::chrono::milliseconds interval, const std::atomic<Phase>& phase)
{
    const auto step = interval / kCount;
    auto next = Clock::now();
    for (long nSeq = 0; m_bSending; ++nSeq) {
        for (int k = 0; k < kCount && m_bSending; ++k) {
            std::this_thread::sleep_until(next);
            // Advances from the planned time, not from the end of the send, so slow sends do not
            // lower the pace: after a stall the overdue frames go out back to back.
            next += step;
            // Read once, so that the phase in the text and the one counted below agree even if it
            // changes during the send.
            const Phase now = phase.load();
            const std::string name = "c" + std::to_string(k);
            m_wires[static_cast<std::size_t>(k)]->Send(protocol::ChatFrame(name, FrameText(now, nSeq)));
            std::scoped_lock lock(m_mutex);
            ++m_figures[static_cast<std::size_t>(now)].nSent;
        }
    }
}

void CChatters::ReceiveLoop()
{
    std::vector<pollfd> fds;
    for (auto& w : m_wires)
        fds.push_back({w->Fd(), POLLIN, 0});
    while (m_bReceiving) {
        // The 20 ms limit bounds how long a cleared m_bReceiving goes unnoticed when nothing
        // arrives.
        if (::poll(fds.data(), fds.size(), 20) <= 0)
            continue;
        for (std::size_t k = 0; k < fds.size(); ++k) {
            if (!(fds[k].revents & POLLIN))
                continue;
            CWire& wire = *m_wires[k];
            if (!wire.Pump(std::chrono::milliseconds(0)))
                throw std::runtime_error("the server closed a chatter");
            std::string& inbox = wire.Inbox();
            std::size_t pos = 0;
            // Whole messages only: with two frames and half a third in the inbox, two are taken
            // and the half stays for the next round. Join notices are stepped over uncounted.
            while (std::size_t n = NextMessage(std::string_view(inbox).substr(pos))) {
                if (IsChatFrame(std::string_view(inbox).substr(pos)))
                    Take(std::string_view(inbox).substr(pos, n));
                pos += n;
            }
            inbox.erase(0, pos);
        }
    }
}

void CChatters::Take(std::string_view frame)
{
    // Taken before parsing and locking, so that neither adds to the latency.
    const long nNow = NowNs();
    const std::string text = protocol::TextOfMessage(frame);
    // The numbers follow the name and its two-byte separator "：".
    const char* p = text.data() + text.find(kSeparator) + kSeparator.size();
    const char* end = text.data() + text.size();
    int nPhase = 0;
    long nSeq = 0;
    long nSentNs = 0;
    // from_chars stops at the space and the +1 steps over it: from "2 17 900" it reads 2 and
    // leaves p at the 1 of 17.
    p = std::from_chars(p, end, nPhase).ptr + 1;
    p = std::from_chars(p, end, nSeq).ptr + 1;
    std::from_chars(p, end, nSentNs);
    std::scoped_lock lock(m_mutex);
    CFigures& figures = m_figures[static_cast<std::size_t>(nPhase)];
    ++figures.nDelivered;
    figures.latenciesMs.push_back(static_cast<double>(nNow - nSentNs) / 1e6);
}

// The caller holds m_mutex. A frame is due at every chatter, its sender included, so 160 sent make
// 1440 expected.
long CChatters::Expected() const
{
    long nSent = 0;
    for (const auto& f : m_figures)
        nSent += f.nSent;
    return nSent * kCount;
}
