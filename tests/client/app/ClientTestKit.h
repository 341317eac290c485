#pragma once
// Running the client's main window in a test: a folder of its own as the
// working directory (the client keeps its files there), the application
// object, and a script that answers every modal window the client opens.
#include "client/app/ClientApp.h"
#include "client/app/ClientDlg.h"
#include "client/core/WaitingConnection.h"
#include "ModalScript.h"
#include "PeerServer.h"
#include "platform/net/Socket.h"
#include "TempFolder.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CClientFixture : public ::testing::Test {
protected:
    CClientFixture();
    ~CClientFixture() override;

    // Runs the main window modally and returns how it ended; body runs
    // inside it once it shows, and the window ends when body returns.
    // Answers for the windows that come before it (the first-run hint)
    // must be scripted first. A body that makes the program quit passes
    // bEndsItself, and the window is ended only if that did not happen.
    int RunClient(const std::function<void(CClientDlg&)>& body, bool bEndsItself = false);
    // Writes the credentials file, so that the client starts in login mode.
    void RememberId(const std::string& id);

    CTempFolder m_folder;
    // The user's settings, apart from the working directory.
    CTempFolder m_settings;
    CClientApp m_app{CClientDlg::ELanSearch::Off};
    // The stand-in servers speak today's plain protocol: the client does not
    // try TLS first unless a test asks it to.
    SEncryptionOptions m_encryption{.bNoTls = true};
    CModalScript m_script;

private:
    std::filesystem::path m_previousDir;
};

// Runs action once, as soon as pred holds, whichever event loop is running
// then (a dialog's, a message box's, a waiting call's).
class CWhen {
public:
    CWhen(std::function<bool()> pred, std::function<void()> action);
    ~CWhen();
    bool Done() const { return m_bDone; }

private:
    std::unique_ptr<QTimer> m_pTimer;
    bool m_bDone = false;
};

// A client that talks to a stand-in server and starts in login mode with
// the ID "taro".
class CPeerClientFixture : public CClientFixture {
protected:
    CPeerClientFixture() { RememberId("taro"); }
    // Connects and logs in; behind comes right after the last "ok".
    void LogIn(CClientDlg& dlg, const std::string& behind = {});

    CPeerServer m_peer;
};

using FieldTexts = std::vector<std::pair<int, std::string>>;

// An answer for a dialog: sets its fields, then clicks nButton.
CModalScript::Answer FillAndClick(FieldTexts fields, int nButton);
void Click(CDialog& dlg, int nID);
// Enters 127.0.0.1 and nPort and presses "接続".
void Connect(CClientDlg& dlg, int nPort);
// The conversation view's text.
std::string ViewText(CClientDlg& dlg);
// True when push button nID is drawn as the one Enter presses.
bool FramedAsDefault(CDialog& dlg, int nID);

// A second client without a window, made of the client's own exchanges:
// registers or logs in, speaks, and keeps every byte the server sends it.
class CChatBot : public CSocket, public client::IWaitingConnection {
public:
    int Send(const char* pBuf, int nLen) override { return CSocket::Send(pBuf, nLen); }
    int Receive(char* pBuf, int nLen) override { return CSocket::Receive(pBuf, nLen); }
    bool Connect(int nPort);
    bool Register(const std::string& id, const std::string& password);
    bool Login(const std::string& id, const std::string& password);
    void Say(const std::string& name, const std::string& text);
    // Waits until the bytes received hold text.
    bool WaitForText(const std::string& text);
    const std::string& Received() const { return m_received; }

protected:
    void OnReceive(int nErrorCode) override;

private:
    bool AwaitGreeting();
    CTempFolder m_folder;
    std::string m_received;
};
