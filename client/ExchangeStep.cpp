#include "ExchangeStep.h"

#include "Protocol.h"

namespace client {

namespace {

std::string SendAndAwaitReply(IWaitingConnection& connection, std::string_view message)
{
    // The reply is read whatever the send did: a failed send shows as a
    // missing reply.
    SendAll(connection, message);
    return ReceiveOnce(connection, protocol::kClientReplyReadSize);
}

} // namespace

bool StepAccepted(IWaitingConnection& connection, std::string_view message)
{
    return protocol::TextOfMessage(SendAndAwaitReply(connection, message)) == protocol::kOk;
}

std::optional<std::string> FinalStepAccepted(IWaitingConnection& connection,
                                             std::string_view message)
{
    std::string reply = SendAndAwaitReply(connection, message);
    if (!reply.starts_with(protocol::kOk))
        return std::nullopt;
    return reply.substr(protocol::kOk.size());
}

} // namespace client
