/*
 * Scans the kernel's IPv4 TCP table for the row with the given pair of ports and reads its two
 * queue lengths, giving nothing when no row matches.
 */
#include "TcpQueues.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

// "0100007F:1F90" -> 8080
int PortOf(const std::string& address)
{
    const std::size_t colon = address.find(':');
    return colon == std::string::npos ? -1 : std::stoi(address.substr(colon + 1), nullptr, 16);
}

} // namespace

std::optional<STcpQueues> TcpQueues(int nLocalPort, int nRemotePort)
{
    std::ifstream table("/proc/net/tcp");
    std::string line;
    // The first line holds column titles, not a connection.
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues;
        fields >> slot >> local >> remote >> state >> queues;
        if (PortOf(local) != nLocalPort || PortOf(remote) != nRemotePort)
            continue;
        // Both counts are hexadecimal, unacknowledged first: "0000001A:00000003" gives 26 and 3.
        const std::size_t colon = queues.find(':');
        return STcpQueues{std::stoul(queues.substr(0, colon), nullptr, 16),
                          std::stoul(queues.substr(colon + 1), nullptr, 16)};
    }
    return std::nullopt;
}
