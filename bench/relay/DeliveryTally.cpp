/*
 * Keeps one flag per receiver and frame and one counter per frame in flat arrays, so a delivery is
 * recorded without a search. Record must have accepted a stamp before Complete is asked about it,
 * because only Record checks its range.
 */
#include "DeliveryTally.h"

#include <algorithm>

CDeliveryTally::CDeliveryTally(int clients, int framesPerClient, int receiversPerFrame)
    : m_nClients(clients), m_nFrames(framesPerClient), m_nReceivers(receiversPerFrame),
      m_seen(static_cast<std::size_t>(clients) * clients * framesPerClient),
      m_count(static_cast<std::size_t>(clients) * framesPerClient)
{
    // Each flag admits one latency, so this is the most Record can add and push_back never
    // reallocates during a run.
    m_latencies.reserve(m_seen.size());
}

std::size_t CDeliveryTally::FrameIndex(const CStamp& stamp) const
{
    return static_cast<std::size_t>(stamp.sender) * m_nFrames + stamp.seq;
}

CDeliveryTally::Outcome CDeliveryTally::Record(int receiver, const CStamp& stamp, std::uint64_t nowNs)
{
    if (stamp.sender < 0 || stamp.sender >= m_nClients || stamp.seq >= static_cast<std::uint32_t>(m_nFrames))
        return Outcome::Unknown;
    std::size_t frame = FrameIndex(stamp);
    // With 3 clients and 100 frames each, frame 5 of sender 2 has index 205, and its flag for
    // receiver 1 is 1 * 300 + 205 = 505.
    std::uint8_t& seen = m_seen[static_cast<std::size_t>(receiver) * m_count.size() + frame];
    if (seen)
        return Outcome::Duplicate;
    seen = 1;
    ++m_count[frame];
    m_latencies.push_back(nowNs - stamp.sentNs);
    return Outcome::Counted;
}

bool CDeliveryTally::Complete(const CStamp& stamp) const { return m_count[FrameIndex(stamp)] >= m_nReceivers; }

std::uint64_t CDeliveryTally::Missing(std::uint64_t framesSent) const
{
    return framesSent * static_cast<std::uint64_t>(m_nReceivers) - Deliveries();
}

std::uint64_t CDeliveryTally::LatencyQuantile(double q) const
{
    if (m_latencies.empty())
        return 0;
    std::vector<std::uint64_t> sorted = m_latencies;
    // For 200 latencies, q = 0.99 gives 0.99 * 199 = 197.01, so index 197 is taken.
    auto at = sorted.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(sorted.size() - 1));
    std::nth_element(sorted.begin(), at, sorted.end());
    return *at;
}
