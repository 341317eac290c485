#pragma once
#include <string>

// The titles the main window takes on its way through a connection.
enum class ETitle {
    Entry,           // connected in registration mode, and again on the greeting
    Login,           // connected in login mode, and again on the greeting
    ConnectFailed,
    Chatting,
    Disconnected,    // by the user
    ClosedByServer,
};

// The title in CP932; the colon is the ASCII one.
std::string TitleFor(ETitle title);
