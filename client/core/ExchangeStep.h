#pragma once
#include "client/core/WaitingConnection.h"

#include <optional>
#include <string>
#include <string_view>

namespace client {

// The first step of an exchange: sends the request and waits for the
// server's reply; true when its text is "ok". The server relays chat lines
// and notices to every connection, logged in or not, so some may come ahead
// of the reply: whole ones are passed over and dropped, as everything that
// comes before chatting is.
bool FirstStepAccepted(IWaitingConnection& connection, std::string_view request);

// Sends message and waits for the server's reply; true when its text is "ok".
// From the first "ok" on the server sends nothing else in between.
bool StepAccepted(IWaitingConnection& connection, std::string_view message);

// The last step of an exchange. The server sends its join notice right
// behind the final "ok", so one read may hold both: the reply is "ok" when
// the read starts with it, and the bytes after it are handed back.
std::optional<std::string> FinalStepAccepted(IWaitingConnection& connection,
                                             std::string_view message);

} // namespace client
