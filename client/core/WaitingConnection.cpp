/*
 * Wraps the connection's raw calls for callers that want whole strings: one sends until all bytes
 * are gone, the other turns a single receive into a string.
 */
#include "client/core/WaitingConnection.h"

namespace client {

bool SendAll(IWaitingConnection& connection, std::string_view bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        int count = connection.Send(bytes.data() + sent, static_cast<int>(bytes.size() - sent));
        // Zero counts as failure too, since going on without progress would loop forever.
        if (count <= 0)
            return false;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

std::string ReceiveOnce(IWaitingConnection& connection, std::size_t capacity)
{
    std::string buffer(capacity, '\0');
    int count = connection.Receive(buffer.data(), static_cast<int>(capacity));
    // Cuts the buffer to the bytes read; an error's negative count must not reach the unsigned
    // size.
    buffer.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    return buffer;
}

} // namespace client
