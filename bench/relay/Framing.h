#pragma once
// How benchmark texts travel in each mode: as 500-byte chat frames (Kovalt,
// and the same bytes through a plain byte relay) or as IRC PRIVMSG lines.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "Options.h"

// One message taken off the front of a receive buffer.
struct CReceived {
    enum class Kind { Incomplete, Other, Chat, Malformed };
    Kind kind = Kind::Incomplete;
    std::string_view name;  // the sender's ID or nick, for Chat
    std::string_view text;  // the carried text, for Chat
};

class IFraming {
public:
    virtual ~IFraming() = default;
    // The bytes that carry text from the client with ID name.
    virtual std::string Encode(std::string_view name, std::string_view text) const = 0;
    // Takes the next whole message starting at pos and moves pos past it;
    // leaves pos alone when the message is not complete yet.
    virtual CReceived Next(std::string_view buffer, std::size_t& pos) const = 0;
};

std::unique_ptr<IFraming> MakeFraming(const COptions& options);
