/*
 * Fills a buffer from the system's preferred generator, which needs no algorithm handle.
 */
#include "platform/system/SysRandom.h"

#include <windows.h>

#include <algorithm>
#include <bcrypt.h>
#include <limits>

namespace sysrandom {

int Fill(void* pBuffer, std::size_t nBytes)
{
    auto* p = static_cast<unsigned char*>(pBuffer);
    while (nBytes > 0) {
        // The call counts in a 32-bit ULONG, so a larger buffer is filled in parts.
        const ULONG nChunk = static_cast<ULONG>(std::min<std::size_t>(nBytes, std::numeric_limits<ULONG>::max()));
        NTSTATUS status = BCryptGenRandom(nullptr, p, nChunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
        if (status < 0)
            return static_cast<int>(status);
        p += nChunk;
        nBytes -= nChunk;
    }
    return 0;
}

} // namespace sysrandom
