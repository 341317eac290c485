#pragma once
// One connection of the benchmark to Kovalt on 127.0.0.1, made from a
// loopback address of its own choosing (Linux takes any 127.x as a source),
// so that one side looks like one PC and another like a second.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CProbe {
public:
    using Clock = std::chrono::steady_clock;

    // Connects from source (host byte order) to 127.0.0.1:nPort; throws on failure.
    CProbe(std::uint32_t source, int nPort);
    ~CProbe();
    CProbe(const CProbe&) = delete;
    CProbe& operator=(const CProbe&) = delete;

    void Send(std::string_view bytes);
    // The next nCount bytes; empty on a close or at the deadline.
    std::string Take(std::size_t nCount, Clock::time_point deadline);
    // Waits for the server's close; false at the deadline or when bytes come.
    bool AwaitClose(Clock::time_point deadline);

private:
    bool Pump(Clock::time_point deadline);

    int m_fd = -1;
    bool m_bClosed = false;
    std::string m_inbox;
};
