#pragma once
// The host's own name, the address to show for it (the one other machines
// on the network can connect to), and where its LAN's broadcasts go.
#include <cstdint>
#include <string>
#include <vector>

/// The host's name (at most 255 bytes), or empty when it cannot be read.
std::string GetHostName();

/// The address to show for this host in dotted decimal form: the first
/// IPv4 interface address outside 127.0.0.0/8 (Debian maps the host name to
/// 127.0.1.1, which nobody else can reach), else the first address the
/// name lookup gives, else empty.
std::string GetHostDisplayAddress();

/// The choice GetHostDisplayAddress makes, over addresses in host byte
/// order: interfaces first, non-loopback only; then the lookup's first.
std::string PickDisplayAddress(const std::vector<std::uint32_t>& interfaces,
                               const std::vector<std::uint32_t>& lookup);

/// The broadcast address of each IPv4 interface that is up, loopback left
/// out, in host byte order.
std::vector<std::uint32_t> GetInterfaceBroadcasts();

/// An IPv4 address in host byte order as "a.b.c.d".
std::string DottedAddress(std::uint32_t address);
