/*
 * Binds the discovery port and answers the queries that arrive there. Received datagrams go from
 * OnReceive to Answer, which drops what is malformed or too frequent and builds the reply from the
 * query's nonce and a fresh description.
 */
#include "server/host/DiscoveryResponder.h"

#include "platform/net/SocketError.h"

CDiscoveryResponder::CDiscoveryResponder(Describe describe) : m_describe(std::move(describe)) {}

int CDiscoveryResponder::Start(int nPort)
{
    return Create(nPort, EPort::Shared) ? 0 : GetLastSocketError();
}

void CDiscoveryResponder::OnReceive()
{
    TakeWaiting(discovery::kQuerySize, [this](std::string_view datagram, std::uint32_t address, int nPort) {
        Answer(datagram, address, nPort);
    });
}

void CDiscoveryResponder::Answer(std::string_view datagram, std::uint32_t address, int nPort)
{
    const std::optional<std::uint64_t> nonce = discovery::ReadQuery(datagram);
    // The limit is asked last, so a malformed datagram or one from port 0, which cannot be
    // answered, does not reach the sender's allowance.
    if (!nonce || nPort == 0 || !m_limit.Allow(address, CSourceRateLimit::Clock::now()))
        return;
    const std::string reply = discovery::MakeReply(*nonce, m_describe());
    // The query's size bounds the reply; nothing larger ever leaves.
    if (reply.size() <= datagram.size())
        SendTo(reply.data(), static_cast<int>(reply.size()), address, nPort);
}
