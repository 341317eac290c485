#pragma once
#include "client/core/EntryOutcome.h"
#include "client/core/ExchangeConnection.h"
#include "client/core/LineAssembler.h"
#include "client/core/WaitingConnection.h"
#include "platform/net/Socket.h"
#include "platform/net/Timer.h"

#include <string>

class CConversationView;
class IChatWindow;

// The client's connection to the server. Before chatting it hands the
// greeting to the window, which runs the registration or login dialog;
// once chatting, every message the server sends becomes one line of the
// conversation, and the lines of one notification are shown together.
// The exchanges and the send commands use it as a waiting connection, the
// registration and login dialogs as the connection their presses wait on.
class CChatSocket : public CSocket, public client::IWaitingConnection, public client::IExchangeConnection {
public:
    // Reads of a chat frame's size that one notification takes while they
    // come back full: a flood shows in few repaints, and the window still
    // answers between them.
    static constexpr std::size_t kMaxReadsPerPass = 256;

    // Creates the unconnected socket; a failure shows at the connect.
    CChatSocket(IChatWindow& window, CConversationView& view);
    ~CChatSocket() override;

    using CAsyncSocket::IsConnected;
    int Send(const char* pBuf, int nLen) override;
    int Receive(char* pBuf, int nLen) override;
    client::IWaitingConnection* Waiting() override;
    void EndWait() override;

    // Sends the TLS hello on the connected socket; the window hears the
    // server's answer before anything else of it.
    void StartTls();
    // Shows what still waits for its end as lines of its own.
    void FlushLines();
    void Close() override;

protected:
    void OnReceive(int nErrorCode) override;
    void OnClose(int nErrorCode) override;
    void OnLayerSettled() override;

private:
    std::string ReceiveArrived();
    std::string ReceiveAllArrived(std::string bytes);
    void Chat(const std::string& bytes);
    void RunGreeting();
    void StartChat(const client::SEntryOutcome& entered);
    void ScheduleLongWait();
    void OnLongWait();

    IChatWindow& m_window;
    CConversationView& m_view;
    // The greeting's dialog, while it runs, leaves its outcome here.
    client::SEntryOutcome m_entry;
    client::CLineAssembler m_assembler;
    // Releases a text that waits in vain for its NUL.
    CTimer m_longWaitTimer;
    bool m_bReceiveDeferred = false;
};
