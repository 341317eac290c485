#pragma once
#include "client/styles/DictFailure.h"

#include <string>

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
struct SNotice {
    std::string text;
    std::string caption;
    EText textKind = EText::Fixed;
    ECaption captionKind = ECaption::Fixed;
    EIcon icon = EIcon::None;
    EButtons buttons = EButtons::Ok;
};

const SNotice& NoticeFor(ENotice key);
// The box of a failure of the dictionary or its editor.
const SNotice& NoticeFor(styles::EDictFailure failure);

} // namespace client
