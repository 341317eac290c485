#include "platform/net/SocketError.h"

namespace {
// Per thread, as errno: a test may run a server on a thread of its own.
thread_local int g_nLastError = 0;
}

int GetLastSocketError() { return g_nLastError; }

void SetLastSocketError(int nCode) { g_nLastError = nCode; }
