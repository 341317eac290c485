#pragma once
// What the user reads when a socket or file call fails.
#include <string>

/// The text a Japanese desktop shows for a code the programs can meet: a
/// Winsock code of a socket call or name lookup, or a Win32 code of a file
/// call. Any other code gets the system's own text (FormatMessageW). CP932.
std::string SystemErrorText(int nCode);
