#include "client/core/RelayedMessage.h"

#include "protocol/Protocol.h"

namespace client {

namespace {

constexpr std::size_t kNpos = std::string_view::npos;

std::string_view TextOf(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

// True when NUL bytes run from the first NUL to the end: a message's padding,
// with nothing of another message inside it.
bool PaddedWithNul(std::string_view bytes)
{
    std::size_t nul = bytes.find('\0');
    return nul == kNpos || bytes.find_first_not_of('\0', nul) == kNpos;
}

// True when text, still without its NUL, may grow into a relayed message: a
// name that has not got its "：" yet, or an ID and the start of the join
// notice's ending.
bool CouldBeginMessage(std::string_view text)
{
    if (text.size() <= protocol::kMaxCredentialBytes + 1)
        return true;
    const std::string& join = protocol::JoinSuffix();
    for (std::size_t id = 1; id <= protocol::kMaxCredentialBytes; ++id)
        if (join.starts_with(text.substr(id)))
            return true;
    return false;
}

// A join notice's padding ends at 50 bytes, where the reply or the next
// message starts; a chat frame's goes on.
bool PaddingGoesOn(std::string_view bytes)
{
    return bytes.size() > protocol::kJoinNoticeSize && bytes[protocol::kJoinNoticeSize] == '\0';
}

SFront JoinNoticeFront(std::string_view bytes)
{
    if (!PaddedWithNul(bytes.substr(0, protocol::kJoinNoticeSize)))
        return {EFront::Reply};
    if (bytes.size() <= protocol::kJoinNoticeSize)
        return {EFront::Partial};
    return {EFront::Relayed, protocol::kJoinNoticeSize};
}

SFront ChatFrameFront(std::string_view bytes)
{
    std::string_view frame = bytes.substr(0, protocol::kChatFrameSize);
    if (!PaddedWithNul(frame))
        return {EFront::Reply};
    if (frame.size() < protocol::kChatFrameSize)
        return {EFront::Partial};
    if (frame.find('\0') == kNpos)
        return {EFront::Reply};
    return {EFront::Relayed, protocol::kChatFrameSize};
}

// A leave notice has no NUL: it ends where what follows is the reply or a
// message of its own. Anything else is a chat frame whose text only starts
// like a leave notice.
SFront SenderMessageFront(std::string_view bytes, std::size_t name)
{
    std::string_view after = bytes.substr(name);
    const std::string& leave = protocol::LeaveSuffix();
    if (leave.starts_with(after))
        return {EFront::Partial};
    if (after.starts_with(leave)) {
        std::string_view rest = after.substr(leave.size());
        if (rest == protocol::kOk || rest == protocol::kNg || StartsRelayedMessage(TextOf(rest)))
            return {EFront::Relayed, name + leave.size()};
    }
    return ChatFrameFront(bytes);
}

} // namespace

std::size_t SenderNameLength(std::string_view text)
{
    std::size_t name = protocol::DisplayName(text).size();
    bool separated = name < text.size();
    return separated && name > 0 && name <= protocol::kMaxCredentialBytes ? name : 0;
}

bool IsJoinNoticeText(std::string_view text)
{
    const std::string& suffix = protocol::JoinSuffix();
    return text.ends_with(suffix) && text.size() > suffix.size()
        && text.size() - suffix.size() <= protocol::kMaxCredentialBytes;
}

std::size_t LeaveNoticeLength(std::string_view text)
{
    std::size_t name = SenderNameLength(text);
    const std::string& leave = protocol::LeaveSuffix();
    return name > 0 && text.substr(name).starts_with(leave) ? name + leave.size() : 0;
}

bool StartsRelayedMessage(std::string_view text)
{
    return SenderNameLength(text) > 0 || IsJoinNoticeText(text);
}

SFront FrontOf(std::string_view bytes)
{
    if (bytes == protocol::kOk || bytes == protocol::kNg)
        return {EFront::Reply};
    std::string_view text = TextOf(bytes);
    bool whole = text.size() < bytes.size();
    if (whole && IsJoinNoticeText(text) && !PaddingGoesOn(bytes))
        return JoinNoticeFront(bytes);
    if (std::size_t name = SenderNameLength(text))
        return SenderMessageFront(bytes, name);
    return {!whole && CouldBeginMessage(text) ? EFront::Partial : EFront::Reply};
}

} // namespace client
