/*
 * Turns benchmark texts into the bytes of one mode and cuts received bytes back into messages.
 * MakeFraming picks the implementation, and Raw shares the fixed frames with Kovalt. Each Next
 * moves pos past one message, so repeated calls walk through a buffer. The name and text returned
 * are views into that buffer and hold only while it stays unchanged.
 */
#include "Framing.h"

#include "protocol/Protocol.h"

#include <algorithm>

namespace {

// Fixed 500-byte frames: name, "：", text, NUL padding to the end.
class CFrameFraming : public IFraming {
public:
    std::string Encode(std::string_view name, std::string_view text) const override
    {
        return protocol::ChatFrame(name, text);
    }

    CReceived Next(std::string_view buffer, std::size_t& pos) const override
    {
        if (buffer.size() - pos < protocol::kChatFrameSize)
            return {};
        std::string_view frame = buffer.substr(pos, protocol::kChatFrameSize);
        pos += protocol::kChatFrameSize;
        // A frame without padding has no NUL; find then returns npos, and min turns that into the
        // full frame size.
        std::size_t end = std::min(frame.find('\0'), frame.size());
        std::string_view text = frame.substr(0, end);
        std::size_t sep = text.find(protocol::Separator());
        // Any other byte after the first NUL makes the frame malformed.
        bool padded = frame.find_first_not_of('\0', end) == std::string_view::npos;
        if (sep == std::string_view::npos || !padded)
            return {CReceived::Kind::Malformed, {}, {}};
        return {CReceived::Kind::Chat, text.substr(0, sep), text.substr(sep + protocol::Separator().size())};
    }
};

// ":nick!user@host PRIVMSG #channel :text" CR LF; every other line is noise
// (joins, modes, notices) that the benchmark passes over.
class CIrcFraming : public IFraming {
public:
    explicit CIrcFraming(std::string channel) : m_strTarget(" PRIVMSG " + channel + " :") {}

    std::string Encode(std::string_view, std::string_view text) const override
    {
        // The stored target begins with a space for matching inside a line; sending drops it,
        // which leaves "PRIVMSG #bench :" and the text.
        return m_strTarget.substr(1).append(text).append("\r\n");
    }

    CReceived Next(std::string_view buffer, std::size_t& pos) const override
    {
        std::size_t eol = buffer.find("\r\n", pos);
        if (eol == std::string_view::npos)
            return {};
        std::string_view line = buffer.substr(pos, eol - pos);
        pos = eol + 2;
        std::size_t at = line.find(m_strTarget);
        if (line.empty() || line[0] != ':' || at == std::string_view::npos)
            return {CReceived::Kind::Other, {}, {}};
        std::size_t bang = line.find('!');
        // A '!' beyond the target belongs to the text, so the prefix holds no nick to cut out.
        if (bang == std::string_view::npos || bang > at)
            return {CReceived::Kind::Malformed, {}, {}};
        // In ":c00!u@h PRIVMSG #bench :hi" the '!' is at 4, so the name is the 3 characters "c00"
        // and the text is "hi".
        return {CReceived::Kind::Chat, line.substr(1, bang - 1), line.substr(at + m_strTarget.size())};
    }

private:
    std::string m_strTarget;
};

} // namespace

std::unique_ptr<IFraming> MakeFraming(const COptions& options)
{
    if (options.mode == Mode::Irc)
        return std::make_unique<CIrcFraming>(options.channel);
    return std::make_unique<CFrameFraming>();
}
