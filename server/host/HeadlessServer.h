#pragma once
// The server without a window or a display: the same start-up and the same
// log, printed to standard output, until SIGINT or SIGTERM.

struct SCommandLine;

// Serves from the current folder on the line's port, answering the LAN
// search unless it says not to. Returns the exit code: 0 after a signal, 1
// when the server cannot start.
int RunHeadless(int argc, char** argv, const SCommandLine& line);

// Prints the fingerprint of the key in the current folder, making the key
// when there is none. Returns the exit code: 0, or 1 when there is no key.
int PrintFingerprint(int argc, char** argv);
