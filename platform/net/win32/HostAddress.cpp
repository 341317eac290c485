/*
 * Finds this machine's name and the IPv4 address to show for it. Candidates come from two sources,
 * the adapters that are up and a lookup of the host's own name, and both lists go to
 * PickDisplayAddress in host byte order. A source that fails gives an empty list. Winsock must be
 * started before the name functions are called.
 */
#include "platform/net/HostAddress.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>

namespace {

constexpr ULONG kFlags = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;

// The adapters' list, asked again while it grows between the two calls.
std::vector<char> AdapterList()
{
    ULONG nSize = 16 * 1024;
    std::vector<char> buffer;
    for (int attempt = 0; attempt < 3; ++attempt) {
        buffer.resize(nSize);
        auto* pList = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data());
        // On overflow the call writes the size it needs into nSize, which the next round
        // allocates.
        const ULONG rc = GetAdaptersAddresses(AF_INET, kFlags, nullptr, pList, &nSize);
        // The entries point into this buffer, so it must reach the caller by move, never as a
        // copy.
        if (rc == NO_ERROR)
            return buffer;
        if (rc != ERROR_BUFFER_OVERFLOW)
            break;
    }
    return {};
}

std::uint32_t HostOrder(const sockaddr* pAddress)
{
    return ntohl(reinterpret_cast<const sockaddr_in*>(pAddress)->sin_addr.s_addr);
}

std::vector<std::uint32_t> InterfaceAddresses()
{
    std::vector<std::uint32_t> out;
    std::vector<char> buffer = AdapterList();
    if (buffer.empty())
        return out;
    for (auto* pAdapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); pAdapter;
         pAdapter = pAdapter->Next) {
        if (pAdapter->OperStatus != IfOperStatusUp)
            continue;
        for (auto* pUnicast = pAdapter->FirstUnicastAddress; pUnicast; pUnicast = pUnicast->Next) {
            if (pUnicast->Address.lpSockaddr->sa_family == AF_INET)
                out.push_back(HostOrder(pUnicast->Address.lpSockaddr));
        }
    }
    return out;
}

std::vector<std::uint32_t> LookupAddresses(const std::string& name)
{
    std::vector<std::uint32_t> out;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Without a socket type, each address could come back once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (name.empty() || getaddrinfo(name.c_str(), nullptr, &hints, &list) != 0)
        return out;
    for (addrinfo* it = list; it; it = it->ai_next)
        out.push_back(HostOrder(it->ai_addr));
    freeaddrinfo(list);
    return out;
}

} // namespace

std::string GetHostName()
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

std::string GetHostDisplayAddress()
{
    return PickDisplayAddress(InterfaceAddresses(), LookupAddresses(GetHostName()));
}
