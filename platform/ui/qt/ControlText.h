#pragma once
// The text of any control, as CP932 bytes.
#include <string>
#include <string_view>

class QWidget;

/// Edit, static, button or frame text; multi-line edits give "\r\n" line
/// ends. A list box has no text of its own: empty.
std::string GetControlText(const QWidget* pControl);
void SetControlText(QWidget* pControl, std::string_view sjis);
