#pragma once
// An IPv4 address in host byte order as the log shows it, "a.b.c.d".
#include <cstdint>
#include <string>

inline std::string AddressText(std::uint32_t address)
{
    return std::to_string(address >> 24) + '.' + std::to_string((address >> 16) & 0xFF) + '.' +
           std::to_string((address >> 8) & 0xFF) + '.' + std::to_string(address & 0xFF);
}
