/*
 * Grows one string and tells the view how to catch up with it.
 */
#include "client/core/Conversation.h"

namespace client {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

} // namespace

CConversation::SViewUpdate CConversation::Append(const std::vector<std::string>& lines,
                                                 bool viewIntact)
{
    // Taken before appending: with 10 bytes held, adding "ab" returns "ab\r\n" from offset 10.
    std::size_t start = m_strText.size();
    for (const std::string& line : lines)
        m_strText.append(line).append(kLineEnd);
    if (viewIntact)
        return {EViewUpdate::AppendText, std::string_view(m_strText).substr(start)};
    return {EViewUpdate::ReplaceView, m_strText};
}

} // namespace client
