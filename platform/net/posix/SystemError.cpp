// errno values and the resolver's codes as socket_error's, and the C
// library's own words for the others.
#include "platform/net/detail/SystemError.h"

#include "protocol/Cp932.h"

#include <cerrno>
#include <netdb.h>
#include <string.h>

namespace sys {

namespace {

using namespace socket_error;

// glibc's EAI codes are negative, so subtracting puts them above the base, clear of errno values:
// EAI_AGAIN, -3, becomes 20003.
constexpr int Resolver(int nCode) { return kResolveErrorBase - nCode; }

// EAGAIN stands before EWOULDBLOCK because the first entry for a failure is the one whose words
// are asked for. On Linux the two are the same number, which an array accepts where a switch would
// not.
constexpr SErrorName kNames[] = {
    {EISCONN, kIsConnected},
    {ENOTCONN, kNotConnected},
    {EINTR, kInterrupted},
    {EAGAIN, kWouldBlock},
    {EWOULDBLOCK, kWouldBlock},
    {ENOBUFS, kNoBuffers},
    {EINPROGRESS, kInProgress},
    {ENOTSOCK, kNotSocket},
    {EINVAL, kInvalid},
    {EPIPE, kBrokenPipe},
    {ECONNREFUSED, kRefused},
    {EADDRINUSE, kAddressInUse},
    {ECONNABORTED, kAborted},
    {ETIMEDOUT, kTimedOut},
    {EHOSTUNREACH, kHostUnreachable},
    {EHOSTDOWN, kHostDown},
    {ENETUNREACH, kNetworkUnreachable},
    {ENETDOWN, kNetworkDown},
    {ECONNRESET, kReset},
    {EADDRNOTAVAIL, kAddressNotAvailable},
    {EACCES, kAccessDenied},
    {EPERM, kNotPermitted},
    {EMFILE, kTooManyFiles},
    {ENFILE, kTooManyFilesInSystem},
    {ENOMEM, kNoMemory},
    {ENOENT, kNoSuchFile},
    {EISDIR, kIsFolder},
    {ENOSPC, kDiskFull},
    {EDQUOT, kQuotaExceeded},
    {EROFS, kReadOnly},
    {ENAMETOOLONG, kNameTooLong},
    {EIO, kInputOutput},
    {Resolver(EAI_NONAME), kHostNotFound},
    {Resolver(EAI_NODATA), kNoAddress},
    {Resolver(EAI_AGAIN), kTryAgain},
    {Resolver(EAI_FAIL), kResolveFailed},
};

} // namespace

// The span points at a constant table with static storage, so it stays valid for the whole run.
std::span<const SErrorName> ErrorNames() { return kNames; }

std::string SystemsOwnText(int nSystemCode)
{
    // Undoes Resolver: 20003 gives 20000 - 20003 = -3, the code gai_strerror expects.
    if (nSystemCode > kResolveErrorBase)
        return cp932::FromUtf8(gai_strerror(kResolveErrorBase - nSystemCode));
    char buffer[256];
    // This is the GNU strerror_r, which may return a fixed string and leave buffer unused, so the
    // returned pointer is what counts.
    return cp932::FromUtf8(strerror_r(nSystemCode, buffer, sizeof buffer));
}

} // namespace sys
