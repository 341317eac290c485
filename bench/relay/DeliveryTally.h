#pragma once
// What the receivers of one window run saw: which frame reached which
// receiver how often and how late, and which frames are fully delivered.
#include "Payload.h"

#include <cstdint>
#include <vector>

class CDeliveryTally {
public:
    // receiversPerFrame: N when the relay echoes to the sender, else N - 1.
    CDeliveryTally(int clients, int framesPerClient, int receiversPerFrame);

    enum class Outcome { Counted, Duplicate, Unknown };
    // Records that receiver got the frame with this stamp at nowNs.
    Outcome Record(int receiver, const CStamp& stamp, std::uint64_t nowNs);
    // Whether the frame has reached every receiver.
    bool Complete(const CStamp& stamp) const;

    std::uint64_t Deliveries() const { return m_latencies.size(); }
    // Deliveries still owed for the frames sent so far.
    std::uint64_t Missing(std::uint64_t framesSent) const;
    // The q-quantile (0..1) of the latencies in nanoseconds.
    std::uint64_t LatencyQuantile(double q) const;

private:
    std::size_t FrameIndex(const CStamp& stamp) const;

    int m_nClients;
    int m_nFrames;
    int m_nReceivers;
    std::vector<std::uint8_t> m_seen;   // [receiver][sender][seq]
    std::vector<std::uint8_t> m_count;  // [sender][seq]
    std::vector<std::uint64_t> m_latencies;
};
