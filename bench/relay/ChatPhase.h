#pragma once
// One window run: every client sends its frames as fast as its window of
// unanswered frames allows, and every receiver checks and times what arrives.
//
// A frame is answered, and leaves its sender's window, when the sender gets
// its own frame back (a relay that echoes, like Kovalt) or else when every
// other client has received it: both mean the relay has finished with it.
#include "Connection.h"
#include "DeliveryTally.h"
#include "Framing.h"
#include "Options.h"

#include <cstdint>
#include <string>
#include <vector>

struct CRunResult {
    std::uint64_t framesSent = 0;
    std::uint64_t deliveries = 0;
    std::uint64_t lost = 0;
    std::uint64_t duplicates = 0;
    std::uint64_t malformed = 0;
    std::uint64_t stale = 0;
    double seconds = 0;
    std::uint64_t p50Ns = 0;
    std::uint64_t p99Ns = 0;
    std::uint64_t relayCpuNs = 0;
    std::uint64_t ownCpuNs = 0;
};

class CChatPhase {
public:
    // run numbers the window runs on one set of connections, so that a late
    // frame of an earlier run is told apart.
    CChatPhase(std::vector<SConnection>& clients, const IFraming& framing, const COptions& options,
               int run, int window);
    ~CChatPhase();
    CChatPhase(const CChatPhase&) = delete;
    CChatPhase& operator=(const CChatPhase&) = delete;

    CRunResult Run();

private:
    void Loop();
    void FillWindow(int k);
    void WatchWrites(int k);
    void Drain(int k);
    void Deliver(int receiver, const CReceived& message, std::uint64_t nowNs);
    bool MaySend(int k) const;
    bool Finished() const;
    std::uint64_t FramesSent() const;

    std::vector<SConnection>& m_clients;
    const IFraming& m_framing;
    const COptions& m_options;
    int m_nRun;
    int m_nWindow;
    bool m_bEcho;
    std::vector<std::string> m_ids;
    CDeliveryTally m_tally;
    std::vector<int> m_outstanding;
    std::vector<std::uint32_t> m_sent;
    std::vector<bool> m_watchingWrites;
    int m_epoll = -1;
    std::uint64_t m_startNs = 0;
    std::uint64_t m_sendUntilNs = 0;
    std::uint64_t m_lastDeliveryNs = 0;
    CRunResult m_result;
};
