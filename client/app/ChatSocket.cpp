#include "client/app/ChatSocket.h"

#include "client/app/ConversationView.h"
#include "client/app/IChatWindow.h"
#include "client/app/ServerKeys.h"
#include "platform/tls/TlsSession.h"
#include "protocol/Protocol.h"

#include <chrono>
#include <optional>
#include <utility>

using Clock = client::CLineAssembler::Clock;

CChatSocket::CChatSocket(IChatWindow& window, CConversationView& view)
    : m_window(window), m_view(view), m_longWaitTimer([this] { OnLongWait(); })
{
    Create(0);
}

CChatSocket::~CChatSocket() = default;

int CChatSocket::Send(const char* pBuf, int nLen) { return CSocket::Send(pBuf, nLen); }

int CChatSocket::Receive(char* pBuf, int nLen) { return CSocket::Receive(pBuf, nLen); }

// The window lets its connection go only by releasing it.
client::IWaitingConnection* CChatSocket::Waiting() { return IsReleased() ? nullptr : this; }

void CChatSocket::EndWait() { Close(); }

void CChatSocket::StartTls() { StartLayer(CTlsSession::Client()); }

void CChatSocket::FlushLines()
{
    m_longWaitTimer.Stop();
    m_view.AppendLines(m_assembler.Flush());
}

void CChatSocket::Close()
{
    m_longWaitTimer.Stop();
    CSocket::Close();
}

void CChatSocket::OnReceive(int)
{
    if (m_entry.end == client::EEntryOutcome::Entered) {
        // The exchange went through and its dialog is closing: these bytes
        // belong to the chat, after what came with the last reply.
        m_bReceiveDeferred = true;
        return;
    }
    std::string bytes = ReceiveArrived();
    if (m_window.IsChatting()) {
        Chat(ReceiveAllArrived(std::move(bytes)));
    } else if (protocol::TextOfMessage(bytes) == protocol::kGreetingText) {
        RunGreeting();
    }
}

void CChatSocket::RunGreeting()
{
    m_window.OnGreeting(*this, m_entry);
    const client::SEntryOutcome entered = std::exchange(m_entry, {});
    if (entered.end == client::EEntryOutcome::Entered)
        StartChat(entered);
}

void CChatSocket::OnClose(int)
{
    // A server that ends the connection before its answer took the hello badly.
    if (const CStreamLayer* pLayer = Layer(); pLayer && pLayer->State() == CStreamLayer::EState::Opening) {
        m_window.OnHelloAnswered(*this, client::EHelloAnswer::Failed, {});
        return;
    }
    FlushLines();
    m_window.OnServerClosed(*this);
}

void CChatSocket::OnLayerSettled()
{
    const CTlsSession& tls = *CTlsSession::Of(*this);
    switch (tls.State()) {
    case CStreamLayer::EState::Open:
        m_window.OnHelloAnswered(*this, client::EHelloAnswer::Encrypted, KeyPrintOf(*tls.PeerFingerprint()));
        return;
    case CStreamLayer::EState::Plain:
        m_window.OnHelloAnswered(*this, client::EHelloAnswer::Plain, {});
        return;
    case CStreamLayer::EState::Opening:
    case CStreamLayer::EState::Failed:
        break;
    }
    m_window.OnHelloAnswered(*this, client::EHelloAnswer::Failed, {});
}

// One read of at most a chat frame, of what has already arrived. Unlike the
// exchanges' waiting ReceiveOnce it never waits: the notification said bytes
// are there, and a read that finds none or fails delivers nothing.
std::string CChatSocket::ReceiveArrived()
{
    std::string buffer(protocol::kClientReadSize, '\0');
    int nCount = CAsyncSocket::Receive(buffer.data(), static_cast<int>(buffer.size()));
    buffer.resize(nCount > 0 ? static_cast<std::size_t>(nCount) : 0);
    return buffer;
}

// Goes on reading while the reads come back full, up to kMaxReadsPerPass
// reads in all: what had already arrived behind the first read's bytes.
std::string CChatSocket::ReceiveAllArrived(std::string bytes)
{
    const std::size_t full = protocol::kClientReadSize;
    for (std::size_t nRead = 1; nRead < kMaxReadsPerPass && bytes.size() == nRead * full; ++nRead)
        bytes += ReceiveArrived();
    return bytes;
}

void CChatSocket::Chat(const std::string& bytes)
{
    m_view.AppendLines(m_assembler.Feed(bytes, Clock::now()));
    ScheduleLongWait();
}

void CChatSocket::StartChat(const client::SEntryOutcome& entered)
{
    // A close that came while the dialog was closing has ended it all already.
    if (IsReleased())
        return;
    m_window.EnterChat(entered.strId);
    std::string bytes = entered.trailing;
    if (std::exchange(m_bReceiveDeferred, false))
        bytes += ReceiveAllArrived(ReceiveArrived());
    Chat(bytes);
}

// The timer runs while text waits and fires when it is due. It is not moved
// when the text it was set for goes and new text waits: it then fires early
// and is set again.
void CChatSocket::ScheduleLongWait()
{
    std::optional<Clock::time_point> deadline = m_assembler.Deadline();
    if (!deadline) {
        m_longWaitTimer.Stop();
        return;
    }
    if (m_longWaitTimer.IsActive())
        return;
    m_longWaitTimer.StartOnce(std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()));
}

void CChatSocket::OnLongWait()
{
    CHandlerScope running(*this);
    m_view.AppendLines(m_assembler.Expire(Clock::now()));
    ScheduleLongWait();
}
