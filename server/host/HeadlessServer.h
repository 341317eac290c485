#pragma once
// The server without a window or a display: the same start-up and the same
// log, printed to standard output, until SIGINT or SIGTERM.
#include "server/core/LoginLimits.h"

// Serves from the current folder on nPort, answering the LAN search when
// bDiscovery, under limits. Returns the exit code: 0 after a signal, 1 when
// the server cannot start.
int RunHeadless(int argc, char** argv, int nPort, bool bDiscovery, const SLoginLimits& limits = {});
