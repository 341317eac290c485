#pragma once
#include "client/core/LineAssembler.h"
#include "platform/net/Socket.h"

#include <QTimer>
#include <string>

class CClientDlg;
class CConversationView;
class CExchangeDlg;

// The client's connection to the server. Before chatting it waits for the
// greeting and opens the registration or login dialog; once chatting, every
// message the server sends becomes one line of the conversation, and the
// lines of one notification are shown together.
class CChatSocket : public CSocket {
public:
    static constexpr int kEntryMode = 0;
    static constexpr int kLoginMode = 1;
    // Reads of a chat frame's size that one notification takes while they
    // come back full: a flood shows in few repaints, and the window still
    // answers between them.
    static constexpr std::size_t kMaxReadsPerPass = 256;

    // Creates the unconnected socket; a failure shows at the connect.
    explicit CChatSocket(CConversationView& view);
    ~CChatSocket() override;

    using CAsyncSocket::IsConnected;
    void SetMode(int nMode) { m_nMode = nMode; }

    // Shows what still waits for its end as lines of its own.
    void FlushLines();
    void Close() override;

protected:
    void OnReceive(int nErrorCode) override;
    void OnClose(int nErrorCode) override;

private:
    std::string ReceiveNow();
    std::string ReceiveWaiting(std::string bytes);
    void Chat(const std::string& bytes);
    void RunLoginGreeting(CClientDlg& main);
    void RunEntryGreeting(CClientDlg& main);
    void RunGreetingDialog(CExchangeDlg& dlg);
    void StartChat(CClientDlg& main, const std::string& strId, const std::string& trailing);
    void ScheduleLongWait();
    void OnLongWait();

    int m_nMode = kLoginMode;
    CConversationView& m_view;
    client::CLineAssembler m_assembler;
    // Releases a text that waits in vain for its NUL.
    QTimer m_longWaitTimer;
    // The dialog a greeting opened, while it runs.
    CExchangeDlg* m_pGreetingDlg = nullptr;
    bool m_bReceiveDeferred = false;
};
