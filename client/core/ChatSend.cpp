/*
 * Turns the typed text into a frame ready to send, or into a refusal with the control to focus;
 * nothing is sent until the caller does so. The leave notice is sent directly.
 */
#include "client/core/ChatSend.h"

#include "protocol/Protocol.h"

namespace client {

namespace {

SChatSend Refuse(ENotice notice, ESendFocus focus) { return {notice, focus, {}}; }

} // namespace

SChatSend ComposeChatFrame(bool loggedIn, std::string_view text, std::string_view name,
                           const TConverter& convert)
{
    if (!loggedIn)
        return Refuse(ENotice::NotConnected, ESendFocus::ConnectButton);
    if (text.size() >= protocol::kMaxTextBytes)
        return Refuse(ENotice::TextTooLong, ESendFocus::Input);
    if (name.size() >= protocol::kMaxNameBytes)
        return Refuse(ENotice::NameTooLong, ESendFocus::Input);
    // An empty std::function throws when called, so it is tested first.
    std::string converted = convert ? convert(text) : std::string(text);
    // Conversion can lengthen a text that passed the earlier size test.
    if (!protocol::FrameFits(name, converted))
        return Refuse(ENotice::TextTooLong, ESendFocus::Input);
    return {std::nullopt, ESendFocus::Input, protocol::ChatFrame(name, converted)};
}

void SendLeaveNotice(IWaitingConnection* connection, std::string_view name)
{
    if (connection)
        SendAll(*connection, protocol::LeaveNotice(name));
}

} // namespace client
