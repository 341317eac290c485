#pragma once
#include "client/styles/DictFailure.h"

#include <string>
#include <vector>

namespace client {

// Every message box the client shows. Handlers pick a key; the texts live
// only in the table behind NoticeFor.
enum class ENotice {
    // registration and login dialogs
    IdEmpty,
    PasswordEmpty,
    IdNotRegistered,
    PasswordTaken,
    IdInvalid,
    PasswordInvalid,
    EntryDataNotWritten,
    // main window
    FirstRunHint,
    ConnectFailed,
    AlreadyConnected,
    NotConnected,
    EntryCancelled,
    LoginCancelled,
    ClosedByServer,
    Saved,
    SaveNotOpened,
    TextTooLong,
    NameTooLong,
    SendFailed,
    ConfirmExit,
    // encryption and the servers' remembered keys
    ServerKeyChanged,
    ServerNowPlain,
    PlainServerRefused,
    HandshakeFailed,
    PinnedHandshakeFailed,
    ConfirmForgetKey,
    NoKeyToForget,
    // conversion dictionary and its editor
    DictionaryNotRead,
    DictionaryNotFound,
    DictionaryNotWritten,
    DictionaryFull,
    WordEmpty,
};

enum class ECaption {
    Fixed,        // the caption of the row
    ProgramName,  // the application's name, the platform's default caption
    FileName,     // the name of the file saved, without its folder
};

enum class EText {
    Fixed,        // the text of the row
    SystemError,  // the system's text for the last error code
};

enum class EIcon { None, Warning };
enum class EButtons { Ok, YesNo };

// One box, texts in CP932; caption is empty unless captionKind is Fixed.
// A Fixed text may have places {1}, {2}, ... that FilledText fills.
struct SNotice {
    std::string text;
    std::string caption;
    EText textKind = EText::Fixed;
    ECaption captionKind = ECaption::Fixed;
    EIcon icon = EIcon::None;
    EButtons buttons = EButtons::Ok;
};

const SNotice& NoticeFor(ENotice key);
// The notice's text with fills[k] in its place {k+1}.
std::string FilledText(const SNotice& notice, const std::vector<std::string>& fills);
// The box of a failure of the dictionary or its editor.
const SNotice& NoticeFor(styles::EDictFailure failure);

} // namespace client
