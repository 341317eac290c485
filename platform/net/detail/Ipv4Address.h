#pragma once
// An IPv4 socket address filled and read alike by both backends: each
// system's sockaddr_in has the same fields in network byte order, so the
// backend names its own type and family and nothing here needs its header.
// sin_addr is copied whole, as Winsock reaches its s_addr through a macro.
#include <bit>
#include <cstdint>
#include <cstring>

namespace sys {

constexpr std::uint32_t NetworkOrder(std::uint32_t value)
{
    if constexpr (std::endian::native == std::endian::big)
        return value;
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

constexpr std::uint16_t NetworkOrder(std::uint16_t value)
{
    if constexpr (std::endian::native == std::endian::big)
        return value;
    return static_cast<std::uint16_t>((value >> 8) | (value << 8));
}

/// An address in host byte order and a port as the system's sockaddr_in.
template <class SockaddrIn>
SockaddrIn Ipv4Address(int nFamily, std::uint32_t address, int port)
{
    SockaddrIn a{};
    const std::uint32_t network = NetworkOrder(address);
    static_assert(sizeof a.sin_addr == sizeof network);
    a.sin_family = static_cast<decltype(a.sin_family)>(nFamily);
    std::memcpy(&a.sin_addr, &network, sizeof network);
    a.sin_port = NetworkOrder(static_cast<std::uint16_t>(port));
    return a;
}

/// The address of a sockaddr_in in host byte order.
template <class SockaddrIn>
std::uint32_t AddressOf(const SockaddrIn& a)
{
    std::uint32_t network = 0;
    static_assert(sizeof a.sin_addr == sizeof network);
    std::memcpy(&network, &a.sin_addr, sizeof network);
    return NetworkOrder(network);
}

template <class SockaddrIn>
int PortOf(const SockaddrIn& a)
{
    return NetworkOrder(static_cast<std::uint16_t>(a.sin_port));
}

/// The broadcast address of an address on a link of nPrefix bits, for a
/// system that gives only the prefix; 0 where the link has none (no prefix,
/// point-to-point or a single host).
constexpr std::uint32_t BroadcastOf(std::uint32_t address, unsigned nPrefix)
{
    return nPrefix == 0 || nPrefix >= 31 ? 0 : address | (0xFFFFFFFFu >> nPrefix);
}

} // namespace sys
