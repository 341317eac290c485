#pragma once
// What the kernel holds for one loopback connection, seen from one end, as
// /proc/net/tcp shows it: bytes handed over but not yet taken by the peer,
// and bytes arrived but not yet read.
#include <cstddef>
#include <optional>

struct STcpQueues {
    std::size_t nUnacknowledged = 0;
    std::size_t nUnread = 0;
};

// The end whose local port is nLocalPort and whose peer's port is nRemotePort.
std::optional<STcpQueues> TcpQueues(int nLocalPort, int nRemotePort);
