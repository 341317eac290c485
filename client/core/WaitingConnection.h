#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace client {

// The client's connection as the exchanges and commands use it: every call
// waits, while the program keeps handling its other events.
class IWaitingConnection {
public:
    virtual ~IWaitingConnection() = default;

    // Returns once all count bytes are handed over (count), or negative on error.
    virtual int Send(const char* data, int count) = 0;
    // Waits for at least one byte: the count read, 0 when the peer closed,
    // negative on error or when the wait was cancelled.
    virtual int Receive(char* buffer, int capacity) = 0;
};

// Sends all of bytes, going on from where a short send stopped.
bool SendAll(IWaitingConnection& connection, std::string_view bytes);

// One receive of at most capacity bytes; a failed or closed receive gives
// no bytes at all.
std::string ReceiveOnce(IWaitingConnection& connection, std::size_t capacity);

} // namespace client
