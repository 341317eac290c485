#pragma once
// Every message box the server window shows. Handlers pick a key; the texts
// live only in the table behind ServerNoticeFor.
#include <string>

enum class EServerNotice {
    SocketExists,  // a second "OK!"
    NoSocket,      // the window closes before "OK!"
    ListenFailed,  // the listener could not be created; the text is the system's
};

// Text and caption in CP932.
struct SServerNotice {
    std::string text;
    std::string caption;
};

// strSystemText is the text of a key whose text is the system's.
SServerNotice ServerNoticeFor(EServerNotice key, const std::string& strSystemText = {});
