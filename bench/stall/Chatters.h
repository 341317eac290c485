#pragma once
// The nine clients that chat at a steady pace: one thread sends each one's
// frame in turn, another receives on all of them and records how long every
// frame took to reach every chatter, by the phase in which it was sent.
#include "Phases.h"
#include "Wire.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CChatters {
public:
    static constexpr int kCount = 9;

    struct CFigures {
        long nSent = 0;
        long nDelivered = 0;
        std::vector<double> latenciesMs;
    };

    // Registers the nine accounts "c0" to "c8" on new connections.
    explicit CChatters(const CServer& server);
    ~CChatters();

    // Each chatter sends one frame every interval, the nine spread evenly.
    void Start(std::chrono::milliseconds interval, const std::atomic<Phase>& phase);
    // Stops sending, then waits up to grace for frames still on the way.
    void Stop(std::chrono::milliseconds grace);

    const CFigures& Figures(Phase phase) const { return m_figures[static_cast<std::size_t>(phase)]; }

private:
    void SendLoop(std::chrono::milliseconds interval, const std::atomic<Phase>& phase);
    void ReceiveLoop();
    void Take(std::string_view frame);
    long Expected() const;

    std::vector<std::unique_ptr<CWire>> m_wires;
    std::array<CFigures, kPhases.size()> m_figures;
    std::mutex m_mutex;
    std::atomic<bool> m_bSending{false};
    std::atomic<bool> m_bReceiving{false};
    std::thread m_sender;
    std::thread m_receiver;
};
