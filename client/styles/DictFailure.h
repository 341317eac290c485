#pragma once

namespace styles {

// Every way the dictionary and its editor can refuse or fail. The client
// shows each as a box with a single OK button, from its table of notices.
enum class EDictFailure {
    MainCannotRead,     // the main window's reload
    EditorCannotRead,   // the editor's start
    EditorCannotWrite,  // the editor's close
    ListFull,           // 登録 with MAX_PAIRS pairs
    EmptyWord,          // 登録 with an empty from-word or to-word
};

} // namespace styles
