// errno values and the resolver's codes as our own, and the C library's
// words for those that none of ours names.
#include "platform/net/SocketError.h"
#include "platform/net/detail/SystemError.h"
#include "protocol/Cp932.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <netdb.h>

namespace {

TEST(ErrorCodes, TheSystemsCodesTranslateIntoOurs)
{
    struct Case {
        int nSystem;
        int nOurs;
    };
    // EAGAIN and EWOULDBLOCK may be one number or two, depending on the system, so both are
    // listed. The resolver's codes are a series apart from errno and are carried relative to
    // kResolveErrorBase; where EAI_AGAIN is -3, as in glibc, the subtraction gives the base plus
    // 3.
    const Case cases[] = {
        {EAGAIN, socket_error::kWouldBlock},
        {EWOULDBLOCK, socket_error::kWouldBlock},
        {EINPROGRESS, socket_error::kInProgress},
        {EINTR, socket_error::kInterrupted},
        {EPIPE, socket_error::kBrokenPipe},
        {ECONNREFUSED, socket_error::kRefused},
        {ENOSPC, socket_error::kDiskFull},
        {sys::kResolveErrorBase - EAI_NONAME, socket_error::kHostNotFound},
        {sys::kResolveErrorBase - EAI_AGAIN, socket_error::kTryAgain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSystem);
        EXPECT_EQ(sys::TranslateError(c.nSystem), c.nOurs);
        EXPECT_EQ(GetSocketErrorText(c.nSystem), GetSocketErrorText(c.nOurs)) << "untranslated, the same words";
    }
}

TEST(ErrorCodes, AnyOtherCodeGetsTheSystemsOwnText)
{
    char buffer[256];
    EXPECT_EQ(sys::TranslateError(EDOM), EDOM);
    // Compares the returned pointer, not buffer: the GNU strerror_r returns the text and may leave
    // the buffer unused.
    EXPECT_EQ(GetSocketErrorText(EDOM), strerror_r(EDOM, buffer, sizeof buffer));
    EXPECT_EQ(GetSocketErrorText(sys::kResolveErrorBase - EAI_SERVICE), gai_strerror(EAI_SERVICE));
    // The reverse direction: our code has to lead back to EINTR before the C library can word it.
    EXPECT_EQ(GetSocketErrorText(socket_error::kInterrupted), strerror_r(EINTR, buffer, sizeof buffer))
        << "a code of ours without Japanese words has its system code's";
    EXPECT_FALSE(GetSocketErrorText(9999).empty()) << "even a code nobody knows has a text";
}

} // namespace
