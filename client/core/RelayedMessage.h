#pragma once
#include <cstddef>
#include <string_view>

namespace client {

// How the messages the server relays to every connection (chat frames, join
// notices, leave notices) show in the bytes a client receives.

// Length of the name that starts text when it could be a relayed sender's
// ID: one to the account store's longest ID, followed by "："; else 0.
std::size_t SenderNameLength(std::string_view text);

// True when text is the text of a join notice: an ID, then "さんが入室しました。".
bool IsJoinNoticeText(std::string_view text);

// Length of the leave notice that text starts with, or 0.
std::size_t LeaveNoticeLength(std::string_view text);

// True when text starts a message of its own: a sender's name and "：", or
// a whole join notice.
bool StartsRelayedMessage(std::string_view text);

// What the bytes received while the first reply of an exchange is awaited
// start with.
enum class EFront {
    Relayed,  // a whole relayed message, length bytes long
    Partial,  // a relayed message that is still arriving
    Reply,    // not a relayed message: the reply
};
struct SFront {
    EFront kind;
    std::size_t length = 0;
};
SFront FrontOf(std::string_view bytes);

} // namespace client
