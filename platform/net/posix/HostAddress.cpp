/*
 * Gathers this machine's IPv4 addresses from two sources, the interfaces that are up and a lookup
 * of its own host name, and lets PickDisplayAddress choose from the two lists. A helper whose
 * system call fails hands over an empty list instead of an error.
 */
#include "platform/net/HostAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

namespace {

std::vector<std::uint32_t> InterfaceAddresses()
{
    std::vector<std::uint32_t> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return out;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        bool bUp = (it->ifa_flags & IFF_UP) != 0;
        // An interface without an address has a null ifa_addr, so that is tested before the family
        // is read.
        if (bUp && it->ifa_addr && it->ifa_addr->sa_family == AF_INET)
            out.push_back(ntohl(reinterpret_cast<sockaddr_in*>(it->ifa_addr)->sin_addr.s_addr));
    }
    freeifaddrs(list);
    return out;
}

std::vector<std::uint32_t> LookupAddresses(const std::string& name)
{
    std::vector<std::uint32_t> out;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (name.empty() || getaddrinfo(name.c_str(), nullptr, &hints, &list) != 0)
        return out;
    for (addrinfo* it = list; it; it = it->ai_next)
        out.push_back(ntohl(reinterpret_cast<sockaddr_in*>(it->ai_addr)->sin_addr.s_addr));
    freeaddrinfo(list);
    return out;
}

} // namespace

std::string GetHostName()
{
    // One byte less than the zeroed buffer is offered, so a name cut short still ends in a NUL.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

std::string GetHostDisplayAddress()
{
    return PickDisplayAddress(InterfaceAddresses(), LookupAddresses(GetHostName()));
}
