#pragma once
// The last socket error of the program's one thread and the text for an
// error code.
#include <string>

/// Code of the latest failed socket call: an errno value, or a resolver
/// failure (host name not found and the like). 0 when none failed yet.
int GetLastSocketError();

/// Records the code that GetLastSocketError reports from now on.
void SetLastSocketError(int nCode);

/// The text for a code from GetLastSocketError, as CP932 bytes: in
/// Japanese for the codes the programs can meet (SystemErrorText.h).
std::string GetSocketErrorText(int nCode);
