/*
 * Decodes one command per Next call from the front of m_in, which shrinks as bytes are taken.
 */
#include "SessionScript.h"

#include "protocol/Protocol.h"

bool CSessionScript::Next(CSessionCommand& command)
{
    if (m_in.empty() || m_nRead == kMaxCommands)
        return false;
    ++m_nRead;
    auto byte = static_cast<unsigned char>(m_in.front());
    m_in.remove_prefix(1);
    int nEvent = byte >> 4;
    command.event = nEvent <= static_cast<int>(SessionEvent::Restart)
                        ? static_cast<SessionEvent>(nEvent)
                        : SessionEvent::Notify;
    // The third restart raises the count to 3, above the limit of 2, and becomes a Notify.
    if (command.event == SessionEvent::Restart && ++m_nRestarts > kMaxRestarts)
        command.event = SessionEvent::Notify;
    // Low nibbles 10 to 15 wrap round: 0x4C notifies slot 2.
    command.nSlot = (byte & 0x0F) % 10;
    command.bytes.clear();
    if (command.event == SessionEvent::Arrive || command.event == SessionEvent::ArriveWithPrevious)
        command.bytes = Bytes();
    if (command.event == SessionEvent::ArriveFrame) {
        command.bytes = Bytes();
        command.bytes.resize(protocol::kChatFrameSize, '\0');
    }
    return true;
}

std::string CSessionScript::Bytes()
{
    if (m_in.empty())
        return {};
    std::size_t n = static_cast<unsigned char>(m_in.front());
    m_in.remove_prefix(1);
    // A length beyond the input is cut: 200 with 5 bytes left gives 5.
    std::string bytes(m_in.substr(0, n));
    m_in.remove_prefix(bytes.size());
    return bytes;
}
