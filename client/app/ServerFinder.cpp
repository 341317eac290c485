/*
 * Sends one query to several broadcast addresses and gathers the replies until a timer runs out.
 * Start opens the socket and draws a nonce, OnReceive passes each datagram to Take, and Finish
 * closes the socket and reports the list.
 */
#include "client/app/ServerFinder.h"

#include "platform/net/HostAddress.h"

#include <algorithm>
#include <random>

namespace {

constexpr std::uint32_t kLimitedBroadcast = 0xFFFFFFFF;

std::uint64_t NewNonce()
{
    std::random_device device;
    // One draw gives 32 bits, so two make up the nonce. The first is widened before the shift,
    // because shifting a 32-bit value by 32 is undefined.
    return (std::uint64_t{device()} << 32) | device();
}

} // namespace

CServerFinder::CServerFinder() : m_timer([this] { Finish(); }) {}

std::vector<std::uint32_t> CServerFinder::LanAddresses()
{
    std::vector<std::uint32_t> addresses = GetInterfaceBroadcasts();
    addresses.push_back(kLimitedBroadcast);
    return addresses;
}

bool CServerFinder::Start(const std::vector<std::uint32_t>& addresses, int nPort, Done done)
{
    // Ends an earlier search first; its timer, left running, would call Finish in the middle of
    // the new one.
    Close();
    m_timer.Stop();
    if (!Create() || !AllowBroadcast())
        return false;
    m_found.clear();
    m_done = std::move(done);
    m_nonce = NewNonce();
    const std::string query = discovery::MakeQuery(m_nonce);
    // An address that cannot be reached (no route) is one less to ask.
    for (std::uint32_t address : addresses)
        SendTo(query.data(), static_cast<int>(query.size()), address, nPort);
    // Started even if no query could be sent; the callback then gets an empty list.
    m_timer.StartOnce(kListenTime);
    return true;
}

void CServerFinder::OnReceive()
{
    TakeWaiting(discovery::kQuerySize, [this](std::string_view datagram, std::uint32_t address, int) {
        Take(datagram, address);
    });
}

// A server reached through two broadcast addresses answers twice.
void CServerFinder::Take(std::string_view datagram, std::uint32_t address)
{
    std::optional<discovery::SServerInfo> info = discovery::ReadReply(datagram, m_nonce);
    if (!info)
        return;
    SFoundServer server{DottedAddress(address), std::move(*info)};
    // Address and port together identify a server, so two on one host with different ports both
    // stay. Of repeated answers the first is kept.
    const bool bKnown = std::ranges::any_of(m_found, [&](const SFoundServer& s) {
        return s.strAddress == server.strAddress && s.info.nPort == server.info.nPort;
    });
    if (!bKnown)
        m_found.push_back(std::move(server));
}

void CServerFinder::Finish()
{
    Close();
    // The callback may start the next search, which replaces m_done.
    Done done = std::move(m_done);
    // Moved out as well, so that a Start made by the callback cannot clear the list being
    // reported.
    const std::vector<SFoundServer> found = std::move(m_found);
    m_found.clear();
    if (done)
        done(found);
}
