#include "server/host/DiscoveryResponder.h"

#include "platform/net/SocketError.h"

#include <array>

CDiscoveryResponder::CDiscoveryResponder(Describe describe) : m_describe(std::move(describe)) {}

int CDiscoveryResponder::Start(int nPort)
{
    return Create(nPort, EPort::Shared) ? 0 : GetLastSocketError();
}

void CDiscoveryResponder::OnReceive()
{
    // One byte more than a query, so that a longer datagram shows as such.
    std::array<char, discovery::kQuerySize + 1> buffer;
    for (int k = 0; k < kDatagramsPerNotification; ++k) {
        std::uint32_t address = 0;
        int nPort = 0;
        const int n = ReceiveFrom(buffer.data(), static_cast<int>(buffer.size()), address, nPort);
        if (n < 0 && GetLastSocketError() == socket_error::kWouldBlock)
            return;
        // Another failure concerns that datagram alone.
        if (n >= 0 && n <= static_cast<int>(discovery::kQuerySize))
            Answer({buffer.data(), static_cast<std::size_t>(n)}, address, nPort);
    }
}

void CDiscoveryResponder::Answer(std::string_view datagram, std::uint32_t address, int nPort)
{
    const std::optional<std::uint64_t> nonce = discovery::ReadQuery(datagram);
    if (!nonce || nPort == 0 || !m_limit.Allow(address, CSourceRateLimit::Clock::now()))
        return;
    const std::string reply = discovery::MakeReply(*nonce, m_describe());
    // The query's size bounds the reply; nothing larger ever leaves.
    if (reply.size() <= datagram.size())
        SendTo(reply.data(), static_cast<int>(reply.size()), address, nPort);
}
