#pragma once
// The one crossing between the programs' CP932 byte strings and Qt's
// Unicode text. Nothing outside the Qt backend converts for the screen: the
// public headers of platform/ui take and give CP932 only.
#include <QString>
#include <string>
#include <string_view>

/// CP932 bytes to screen text.
QString ToScreen(std::string_view sjis);

/// Screen text to CP932 bytes; a character CP932 cannot hold becomes "?".
std::string FromScreen(const QString& text);

/// As ToScreen, with the "\r\n" line ends of multi-line texts turned into
/// Qt's "\n".
QString ToScreenLines(std::string_view sjis);

/// As FromScreen, with every line end given back as "\r\n".
std::string FromScreenLines(const QString& text);

/// The text as CP932 will keep it: each character it cannot hold is "?".
QString AsCp932Will(const QString& text);
