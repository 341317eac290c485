#include "LineAssembler.h"

#include "Protocol.h"

namespace client {

namespace {

constexpr std::size_t kNpos = std::string_view::npos;

// Length of the name that starts text, when it could be a sender's ID that
// the server relays: one to the account store's longest ID, then "：".
std::size_t SenderNameLength(std::string_view text)
{
    std::size_t name = protocol::DisplayName(text).size();
    bool separated = name < text.size();
    return separated && name > 0 && name <= protocol::kMaxCredentialBytes ? name : 0;
}

bool StartsJoinNotice(std::string_view text)
{
    const std::string& suffix = protocol::JoinSuffix();
    return text.ends_with(suffix) && text.size() > suffix.size()
        && text.size() - suffix.size() <= protocol::kMaxCredentialBytes;
}

// A leave notice carries no NUL, so one that came with the next message runs
// into it. Its end is where its name and "：退室しました。" end, when what
// follows starts a message of its own. Returns that length, or npos.
std::size_t LeadingLeaveNotice(std::string_view text)
{
    std::size_t name = SenderNameLength(text);
    std::string_view leave = protocol::LeaveSuffix();
    if (name == 0 || text.substr(name, leave.size()) != leave)
        return kNpos;
    std::string_view rest = text.substr(name + leave.size());
    if (rest.empty() || (SenderNameLength(rest) == 0 && !StartsJoinNotice(rest)))
        return kNpos;
    return name + leave.size();
}

} // namespace

std::vector<std::string> CLineAssembler::Feed(std::string_view bytes)
{
    std::vector<std::string> lines;
    for (std::size_t nul; (nul = bytes.find('\0')) != kNpos;) {
        m_strPending.append(bytes.substr(0, nul));
        Release(lines);
        std::size_t next = bytes.find_first_not_of('\0', nul);
        bytes.remove_prefix(next == kNpos ? bytes.size() : next);
    }
    m_strPending.append(bytes);
    return lines;
}

std::vector<std::string> CLineAssembler::Flush()
{
    std::vector<std::string> lines;
    Release(lines);
    return lines;
}

void CLineAssembler::Release(std::vector<std::string>& lines)
{
    std::string_view text = m_strPending;
    for (std::size_t cut; (cut = LeadingLeaveNotice(text)) != kNpos; text.remove_prefix(cut))
        lines.emplace_back(text.substr(0, cut));
    if (!text.empty())
        lines.emplace_back(text);
    m_strPending.clear();
}

} // namespace client
