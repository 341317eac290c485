#pragma once
// The server's answer to Mirelt's search of the LAN: on the shared
// discovery port, a reply to each well-formed query, a few per second and
// sender at most, never larger than the query. It sends nothing unasked.
#include "platform/net/DatagramSocket.h"
#include "protocol/Discovery.h"
#include "server/core/SourceRateLimit.h"

#include <functional>
#include <string_view>

class CDiscoveryResponder : public CDatagramSocket {
public:
    // What the reply says, asked afresh for each one.
    using Describe = std::function<discovery::SServerInfo()>;

    explicit CDiscoveryResponder(Describe describe);

    // Binds nPort beside any other server's. Returns 0 or the system's error code.
    int Start(int nPort = discovery::kPort);

protected:
    void OnReceive() override;

private:
    void Answer(std::string_view datagram, std::uint32_t address, int nPort);

    Describe m_describe;
    CSourceRateLimit m_limit;
};
