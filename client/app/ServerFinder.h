#pragma once
// Mirelt's search of the LAN: one query to each address asked, then the
// replies for half a second; the servers that answered, in the order they
// did, reach the callback from the event loop.
//
//   m_finder.Start(CServerFinder::LanAddresses(), discovery::kPort,
//                  [this](const std::vector<SFoundServer>& found) { ... });
#include "platform/net/DatagramSocket.h"
#include "platform/net/Timer.h"
#include "protocol/Discovery.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SFoundServer {
    std::string strAddress;  // dotted, as the address field takes it
    discovery::SServerInfo info;
};

class CServerFinder : public CDatagramSocket {
public:
    using Done = std::function<void(const std::vector<SFoundServer>&)>;

    static constexpr std::chrono::milliseconds kListenTime{500};

    CServerFinder();

    /// The broadcast address of each IPv4 interface that is up, and
    /// 255.255.255.255, in host byte order.
    static std::vector<std::uint32_t> LanAddresses();

    /// Sends the queries and listens; a search still running is dropped
    /// unreported. False when no socket could be made (done is not called).
    bool Start(const std::vector<std::uint32_t>& addresses, int nPort, Done done);
    bool IsSearching() const { return m_timer.IsActive(); }

protected:
    void OnReceive() override;

private:
    void Finish();
    void Take(std::string_view datagram, std::uint32_t address);

    CTimer m_timer;
    std::uint64_t m_nonce = 0;
    std::vector<SFoundServer> m_found;
    Done m_done;
};
