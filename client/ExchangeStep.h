#pragma once
#include "WaitingConnection.h"

#include <optional>
#include <string>
#include <string_view>

namespace client {

// Sends message and waits for the server's reply; true when its text is "ok".
bool StepAccepted(IWaitingConnection& connection, std::string_view message);

// The last step of an exchange. The server sends its join notice right
// behind the final "ok", so one read may hold both: the reply is "ok" when
// the read starts with it, and the bytes after it are handed back.
std::optional<std::string> FinalStepAccepted(IWaitingConnection& connection,
                                             std::string_view message);

} // namespace client
