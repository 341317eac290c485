#pragma once
#include "client/core/ServerTrust.h"

#include <optional>
#include <string>

class CChatSocket;

// What a completed registration or login leaves: the ID the window shows as
// the name, and what the server sent right behind its last reply.
struct SEntered {
    std::string strId;
    std::string trailing;
};

// The main window as its connection and the registration and login dialogs
// reach it. The window owns the connection and knows how far it got; the
// connection reads the bytes and says what they are.
class IChatWindow {
public:
    // True once a registration or login went through on the connection.
    virtual bool IsChatting() const = 0;
    // The server's greeting arrived before chatting: runs the registration
    // or login dialog, modal, and tells what it left if it completed.
    virtual std::optional<SEntered> OnGreeting() = 0;
    // True while the greeting's dialog closes after its exchange went
    // through: what arrives now belongs to the chat.
    virtual bool GreetingClosing() const = 0;
    // The registration or login completed; strId is the name shown.
    virtual void EnterChat(const std::string& strId) = 0;
    // The server closed the connection; the window lets it go.
    virtual void OnServerClosed(CChatSocket& socket) = 0;
    // The server answered the connection's TLS hello; key is the server's,
    // with an Encrypted answer. Nothing has been sent inside yet.
    virtual void OnHelloAnswered(CChatSocket& socket, client::EHelloAnswer answer, const client::SKeyPrint& key) = 0;
    // The connection an exchange runs on; null when the window holds none.
    virtual CChatSocket* HeldConnection() = 0;

protected:
    virtual ~IChatWindow() = default;
};
