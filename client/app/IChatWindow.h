#pragma once
#include "client/core/EntryOutcome.h"
#include "client/core/ExchangeConnection.h"
#include "client/core/ServerTrust.h"

#include <string>

class CSocket;

// The main window as its connection reaches it. The window owns the
// connection and knows how far it got; the connection reads the bytes and
// says what they are.
class IChatWindow {
public:
    // True once a registration or login went through on the connection.
    virtual bool IsChatting() const = 0;
    // The server's greeting arrived before chatting: runs the registration
    // or login dialog on connection, modal. The dialog leaves how it ended
    // in outcome as soon as its exchange went through, before it closes.
    virtual void OnGreeting(client::IExchangeConnection& connection, client::SEntryOutcome& outcome) = 0;
    // The registration or login completed; strId is the name shown.
    virtual void EnterChat(const std::string& strId) = 0;
    // The server closed the connection; the window lets it go.
    virtual void OnServerClosed(CSocket& socket) = 0;
    // The server answered the connection's TLS hello; key is the server's,
    // with an Encrypted answer. Nothing has been sent inside yet.
    virtual void OnHelloAnswered(CSocket& socket, client::EHelloAnswer answer, const client::SKeyPrint& key) = 0;

protected:
    virtual ~IChatWindow() = default;
};
