#pragma once
#include "client/core/WaitingConnection.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// A connection whose receives return the scripted replies in turn and whose
// sends are recorded, one entry per send call. A reply longer than a
// receive takes is delivered over as many receives as it needs, as a stream
// would. A reply of std::nullopt fails the receive; past the end of the
// script the peer has closed.
class ScriptedConnection : public client::IWaitingConnection {
public:
    explicit ScriptedConnection(std::vector<std::optional<std::string>> replies = {})
        : m_replies(replies.begin(), replies.end())
    {
    }

    // Each send hands over at most limit bytes; a negative limit fails it.
    void LimitSends(int limit) { m_nSendLimit = limit; }

    int Send(const char* data, int count) override
    {
        if (m_nSendLimit < 0)
            return -1;
        int taken = std::min(count, m_nSendLimit);
        m_sent.emplace_back(data, static_cast<std::size_t>(taken));
        return taken;
    }

    int Receive(char* buffer, int capacity) override
    {
        m_capacities.push_back(capacity);
        if (m_replies.empty())
            return 0;
        std::optional<std::string>& reply = m_replies.front();
        if (!reply) {
            m_replies.pop_front();
            return -1;
        }
        int count = std::min(capacity, static_cast<int>(reply->size()));
        std::memcpy(buffer, reply->data(), static_cast<std::size_t>(count));
        reply->erase(0, static_cast<std::size_t>(count));
        if (reply->empty())
            m_replies.pop_front();
        return count;
    }

    const std::vector<std::string>& Sent() const { return m_sent; }
    const std::vector<int>& Capacities() const { return m_capacities; }
    std::size_t UnreadReplies() const { return m_replies.size(); }

private:
    std::deque<std::optional<std::string>> m_replies;
    std::vector<std::string> m_sent;
    std::vector<int> m_capacities;
    int m_nSendLimit = 1 << 30;
};
