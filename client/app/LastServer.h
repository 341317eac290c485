#pragma once
#include <optional>
#include <string>

// The server of the last successful connect, kept in the user's settings
// between runs so that the next start proposes it. Texts are CP932.
struct SServerAddress {
    std::string strAddress;
    int nPort = 0;
};

class CLastServer {
public:
    // Nothing before the first successful connect.
    std::optional<SServerAddress> Read() const;
    void Remember(const SServerAddress& server);
};
