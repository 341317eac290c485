#pragma once
// What the Qt application of both programs carries before any window opens.
class QApplication;

/// Gives app the plain Windows look, the dialog font and Qt's own texts
/// (file dialog, edit menus, its question boxes) in Japanese, whatever the
/// desktop's language. Returns false when Qt's Japanese catalogue is not
/// installed; Qt's texts then stay English.
bool SetUpApplication(QApplication& app);
