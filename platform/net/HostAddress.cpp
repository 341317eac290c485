#include "platform/net/HostAddress.h"

namespace {

bool IsLoopback(std::uint32_t address) { return (address >> 24) == 127; }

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
