#pragma once
// Every message box the server window shows. Handlers pick a key; the texts
// live only in the table behind ServerNoticeFor.
#include <string>

enum class EServerNotice {
    SocketExists,  // a second "OK!"
    NoSocket,      // the window closes before "OK!"
    ListenFailed,  // the listener could not be created
    NoKey,         // the server's key cannot be had
};

enum class EServerText {
    Fixed,        // the text of the row
    SystemError,  // the system's text for the error at hand
    Reason,       // the reason at hand, worded where it was found
};

// One box, texts in CP932; text is empty unless textKind is Fixed.
struct SServerNotice {
    std::string text;
    std::string caption;
    EServerText textKind = EServerText::Fixed;
};

const SServerNotice& ServerNoticeFor(EServerNotice key);
