#pragma once
// The client's side of the exchanges, step by step with blocking reads, as
// a real client runs them; each returns the replies it got, one after another.
#include "protocol/Protocol.h"
#include "RawClient.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>

// A new connection to a server in another process or thread, once its
// greeting has come; reads without the event loop.
inline std::unique_ptr<CRawClient> GreetedClient(int nPort, int timeoutMs = 3000)
{
    auto pClient = std::make_unique<CRawClient>(nPort);
    EXPECT_TRUE(pClient->ReadFor(protocol::kGreeting.size(), timeoutMs));
    EXPECT_EQ(pClient->Take(protocol::kGreeting.size()), protocol::kGreeting);
    return pClient;
}

inline std::string NextReply(CRawClient& client, int timeoutMs)
{
    client.ReadFor(protocol::kOk.size(), timeoutMs);
    return client.Take(protocol::kOk.size());
}

// Sends each message after the reply to the one before, while the replies are "ok".
inline std::string ExchangeSteps(CRawClient& client,
                                 std::initializer_list<std::string> messages, int timeoutMs)
{
    std::string replies;
    for (const std::string& message : messages) {
        client.Send(message);
        const std::string reply = NextReply(client, timeoutMs);
        replies += reply;
        if (reply != protocol::kOk)
            break;
    }
    return replies;
}

inline std::string RegisterSteps(CRawClient& client, const std::string& id,
                                 const std::string& password, int timeoutMs = 5000)
{
    return ExchangeSteps(client, {protocol::kEntryRequest, id, password}, timeoutMs);
}

inline std::string LogInSteps(CRawClient& client, const std::string& id,
                              const std::string& password, int timeoutMs = 5000)
{
    return ExchangeSteps(client,
                         {protocol::kLoginRequest, protocol::UserMessage(id),
                          protocol::PasswordMessage(password)},
                         timeoutMs);
}
