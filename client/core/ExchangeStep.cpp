#include "client/core/ExchangeStep.h"

#include "protocol/Protocol.h"
#include "client/core/RelayedMessage.h"

namespace client {

namespace {

std::string SendAndAwaitReply(IWaitingConnection& connection, std::string_view message)
{
    // The reply is read whatever the send did: a failed send shows as a
    // missing reply.
    SendAll(connection, message);
    return ReceiveOnce(connection, protocol::kClientReplyReadSize);
}

// Reads until what is left after the whole relayed messages in front is the
// reply. A read that brings nothing (a close, an error) ends the wait.
std::string AwaitFirstReply(IWaitingConnection& connection)
{
    std::string bytes;
    for (;;) {
        SFront front = FrontOf(bytes);
        if (front.kind == EFront::Reply)
            return bytes;
        if (front.kind == EFront::Relayed) {
            bytes.erase(0, front.length);
            continue;
        }
        std::string more = ReceiveOnce(connection, protocol::kClientReplyReadSize);
        if (more.empty())
            return bytes;
        bytes += more;
    }
}

} // namespace

bool FirstStepAccepted(IWaitingConnection& connection, std::string_view request)
{
    SendAll(connection, request);
    return protocol::TextOfMessage(AwaitFirstReply(connection)) == protocol::kOk;
}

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
