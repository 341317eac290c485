#include "SocketError.h"

#include "Cp932.h"
#include "SocketCalls.h"

#include <cstring>
#include <netdb.h>

namespace {
// Per thread, as errno: a test may run a server on a thread of its own.
thread_local int g_nLastError = 0;
}

int GetLastSocketError() { return g_nLastError; }

void SetLastSocketError(int nCode) { g_nLastError = nCode; }

std::string GetSocketErrorText(int nCode)
{
    if (nCode > sys::kResolveErrorBase)
        return cp932::FromUtf8(gai_strerror(sys::kResolveErrorBase - nCode));
    char buffer[256];
    return cp932::FromUtf8(strerror_r(nCode, buffer, sizeof buffer));
}
