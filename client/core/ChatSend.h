#pragma once
#include "client/core/Notice.h"
#include "client/core/WaitingConnection.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace client {

// Rewrites a message text in the chosen speech style; empty for no style.
using TConverter = std::function<std::string(std::string_view)>;

enum class ESendFocus { Input, ConnectButton };

// What the send command comes to before anything goes on the wire.
struct SChatSend {
    std::optional<ENotice> refusal;  // shown when set; the input keeps its text
    ESendFocus focus = ESendFocus::Input;
    std::string frame;               // the 500 bytes to send when not refused
};

// The checks of the send command in their order, then the speech style, then
// the frame. Lengths are tested before conversion; a converted frame text
// that would leave no NUL in the frame is refused like an over-long text.
SChatSend ComposeChatFrame(bool loggedIn, std::string_view text, std::string_view name,
                           const TConverter& convert);

// The exit command's leave notice, its own bytes only, on connection when the
// client holds a connected one. Whether it went out is of no interest.
void SendLeaveNotice(IWaitingConnection* connection, std::string_view name);

} // namespace client
