#pragma once
#include <string>

namespace styles {

// Every way the dictionary and its editor can refuse or fail; the dialogs
// show the message box that MessageFor gives.
enum class EDictFailure {
    MainCannotRead,     // the main window's reload
    EditorCannotRead,   // the editor's start
    EditorCannotWrite,  // the editor's close
    ListFull,           // 登録 with kMaxPairs pairs
    EmptyWord,          // 登録 with an empty from-word or to-word
};

// A message box with a single OK button, both texts in CP932.
struct MessageBoxText {
    std::string text;
    std::string caption;
};

const MessageBoxText& MessageFor(EDictFailure failure);

} // namespace styles
