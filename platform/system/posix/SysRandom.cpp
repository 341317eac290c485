#include "platform/system/SysRandom.h"

#include <cerrno>
#include <sys/random.h>

namespace sysrandom {

int Fill(void* pBuffer, std::size_t nBytes)
{
    auto* p = static_cast<unsigned char*>(pBuffer);
    // getrandom() may return fewer bytes than asked, or be interrupted.
    while (nBytes > 0) {
        ssize_t nGot = ::getrandom(p, nBytes, 0);
        if (nGot < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += nGot;
        nBytes -= static_cast<std::size_t>(nGot);
    }
    return 0;
}

} // namespace sysrandom
