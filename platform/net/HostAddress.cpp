/*
 * Finds the host's name, the address to show for it and its broadcast addresses, from the system's
 * interface list and name lookup. Addresses stay in host byte order until DottedAddress turns one
 * into text.
 */
#include "platform/net/HostAddress.h"

#include "platform/net/detail/SocketCalls.h"

namespace {

bool IsLoopback(std::uint32_t address) { return (address >> 24) == 127; }

std::vector<std::uint32_t> InterfaceAddresses()
{
    std::vector<std::uint32_t> out;
    for (const sys::SInterfaceAddress& a : sys::InterfaceAddresses())
        out.push_back(a.address);
    return out;
}

} // namespace

std::string PickDisplayAddress(const std::vector<std::uint32_t>& interfaces,
                               const std::vector<std::uint32_t>& lookup)
{
    for (std::uint32_t address : interfaces) {
        if (!IsLoopback(address))
            return DottedAddress(address);
    }
    return lookup.empty() ? std::string() : DottedAddress(lookup.front());
}

std::string DottedAddress(std::uint32_t address)
{
    return std::to_string(address >> 24) + '.' + std::to_string((address >> 16) & 0xFF) + '.' +
           std::to_string((address >> 8) & 0xFF) + '.' + std::to_string(address & 0xFF);
}

std::string GetHostName()
{
    // The last byte is kept from the call and stays zero, so even a name of 255 bytes is
    // terminated.
    char name[256] = {};
    return sys::HostName(name, sizeof name - 1) ? name : std::string();
}

std::string GetHostDisplayAddress()
{
    // Only the lookup's first address is ever shown.
    std::vector<std::uint32_t> lookup;
    const std::string name = GetHostName();
    std::uint32_t address = 0;
    // A failed lookup leaves the list empty, and without a usable interface the result is then
    // empty too.
    if (!name.empty() && sys::Resolve(name, address).Ok())
        lookup.push_back(address);
    return PickDisplayAddress(InterfaceAddresses(), lookup);
}

std::vector<std::uint32_t> GetInterfaceBroadcasts()
{
    std::vector<std::uint32_t> out;
    for (const sys::SInterfaceAddress& a : sys::InterfaceAddresses()) {
        if (!a.bLoopback && a.broadcast != 0)
            out.push_back(a.broadcast);
    }
    return out;
}
