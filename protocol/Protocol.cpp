/*
 * Composes and takes apart the chat system's messages as CP932 byte strings. Fixed-size messages
 * are filled up with NULs, and the composers throw when no NUL would remain, because the reader
 * finds the end of the text by the first NUL.
 */
#include "protocol/Protocol.h"

#include "protocol/Cp932.h"

#include <cstring>
#include <stdexcept>

namespace protocol {

const std::string& Separator()
{
    // Converted on the first call and then kept, so the returned reference stays valid while the
    // program runs.
    static const std::string s = SJ("：");
    return s;
}

const std::string& JoinSuffix()
{
    static const std::string s = SJ("さんが入室しました。");
    return s;
}

const std::string& LeaveSuffix()
{
    static const std::string s = SJ("：退室しました。");
    return s;
}

std::string TextOfMessage(const char* data, std::size_t count)
{
    const void* nul = std::memchr(data, '\0', count);
    std::size_t len = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - data) : count;
    return std::string(data, len);
}

std::string DisplayName(std::string_view text)
{
    // Without a separator the position is npos, and substr then yields the whole text.
    std::size_t at = cp932::FindOnBoundary(text, Separator());
    return std::string(text.substr(0, at));
}

std::string JoinNotice(std::string_view id)
{
    std::string notice = std::string(id) + JoinSuffix();
    // The suffix takes 20 of the 50 bytes and one NUL must remain, so an ID may have up to 29
    // bytes.
    if (notice.size() >= kJoinNoticeSize)
        throw std::length_error("join notice id too long");
    notice.resize(kJoinNoticeSize, '\0');
    return notice;
}

bool FrameFits(std::string_view name, std::string_view text)
{
    // The client's separate limits do not ensure this: a name of 29 and a text of 479 bytes make
    // 510 with the separator, over the 499 allowed.
    return name.size() + Separator().size() + text.size() <= kMaxFrameText;
}

std::string ChatFrame(std::string_view name, std::string_view text)
{
    if (!FrameFits(name, text))
        throw std::length_error("chat frame too long");
    std::string frame;
    frame.reserve(kChatFrameSize);
    frame.append(name).append(Separator()).append(text);
    frame.resize(kChatFrameSize, '\0');
    return frame;
}

std::string LeaveNotice(std::string_view name) { return std::string(name) + LeaveSuffix(); }

std::string UserMessage(std::string_view id) { return kUserPrefix + std::string(id); }

std::string PasswordMessage(std::string_view password)
{
    return kPasswordPrefix + std::string(password);
}

} // namespace protocol
