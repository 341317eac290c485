#include "client/core/LineAssembler.h"

#include "client/core/RelayedMessage.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"

namespace client {

namespace {

constexpr std::size_t kNpos = std::string_view::npos;

// A leave notice that came with the next message runs into it. It ends
// where what follows starts a message of its own. Returns its length, or 0.
std::size_t LeadingLeaveNotice(std::string_view text)
{
    std::size_t leave = LeaveNoticeLength(text);
    return leave > 0 && StartsRelayedMessage(text.substr(leave)) ? leave : 0;
}

// Length of the leave notices that text starts with and that are known to
// be whole: each followed by the start of another message, the last one
// also when nothing follows it.
std::size_t WholeLeaveNotices(std::string_view text)
{
    std::size_t whole = 0;
    for (std::size_t cut; (cut = LeadingLeaveNotice(text.substr(whole))) > 0;)
        whole += cut;
    std::size_t last = LeaveNoticeLength(text.substr(whole));
    return last > 0 && whole + last == text.size() ? text.size() : whole;
}

// True when the last byte of text starts a character that it lacks the
// second byte of.
bool EndsInLeadByte(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size())
        at += cp932::IsLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
    return at > text.size();
}

} // namespace

std::vector<std::string> CLineAssembler::Feed(std::string_view bytes, Clock::time_point now)
{
    std::vector<std::string> lines;
    for (std::size_t nul; (nul = bytes.find('\0')) != kNpos;) {
        m_strPending.append(bytes.substr(0, nul));
        Release(m_strPending.size(), lines);
        std::size_t next = bytes.find_first_not_of('\0', nul);
        bytes.remove_prefix(next == kNpos ? bytes.size() : next);
    }
    if (m_strPending.empty())
        m_waitingSince = now;
    m_strPending.append(bytes);
    Release(WholeLeaveNotices(m_strPending), lines);
    return lines;
}

std::vector<std::string> CLineAssembler::Expire(Clock::time_point now)
{
    std::vector<std::string> lines;
    if (m_strPending.empty() || now - m_waitingSince < kLongWait)
        return lines;
    std::size_t count = m_strPending.size();
    if (count > 1 && EndsInLeadByte(m_strPending))
        --count;
    Release(count, lines);
    m_waitingSince = now;
    return lines;
}

std::vector<std::string> CLineAssembler::Flush()
{
    std::vector<std::string> lines;
    Release(m_strPending.size(), lines);
    return lines;
}

std::optional<CLineAssembler::Clock::time_point> CLineAssembler::Deadline() const
{
    if (m_strPending.empty())
        return std::nullopt;
    return m_waitingSince + kLongWait;
}

// The first count bytes of the waiting text become lines; the rest waits on.
void CLineAssembler::Release(std::size_t count, std::vector<std::string>& lines)
{
    std::string_view text = std::string_view(m_strPending).substr(0, count);
    for (std::size_t cut; (cut = LeadingLeaveNotice(text)) > 0; text.remove_prefix(cut))
        lines.emplace_back(text.substr(0, cut));
    if (!text.empty())
        lines.emplace_back(text);
    m_strPending.erase(0, count);
}

} // namespace client
