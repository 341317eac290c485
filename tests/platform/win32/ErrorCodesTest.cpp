// Winsock's and the file calls' codes as our own, and the system's message
// table for those that none of ours names.
#include "platform/net/SocketError.h"
#include "platform/net/detail/SystemError.h"
#include "protocol/Cp932.h"

#include <winsock2.h>

#include <gtest/gtest.h>

namespace {

// Checks the translation of Windows error numbers and the texts that go with it. Codes with a
// counterpart must give that counterpart and read the same before and after translation. Codes
// without one must pass through unchanged and still get a text from the system.
TEST(ErrorCodes, TheSystemsCodesTranslateIntoOurs)
{
    struct Case {
        int nSystem;
        int nOurs;
    };
    // Several system codes may share one of ours: ERROR_ACCESS_DENIED and WSAEACCES both become
    // kAccessDenied.
    const Case cases[] = {
        {WSAEWOULDBLOCK, socket_error::kWouldBlock},
        {WSAESHUTDOWN, socket_error::kBrokenPipe},
        {WSAECONNREFUSED, socket_error::kRefused},
        {WSAEADDRINUSE, socket_error::kAddressInUse},
        {WSAHOST_NOT_FOUND, socket_error::kHostNotFound},
        {ERROR_ACCESS_DENIED, socket_error::kAccessDenied},
        {WSAEACCES, socket_error::kAccessDenied},
        {ERROR_DISK_FULL, socket_error::kDiskFull},
        {ERROR_PATH_NOT_FOUND, socket_error::kNoSuchFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSystem);
        EXPECT_EQ(sys::TranslateError(c.nSystem), c.nOurs);
        EXPECT_EQ(GetSocketErrorText(c.nSystem), GetSocketErrorText(c.nOurs)) << "untranslated, the same words";
    }
}

TEST(ErrorCodes, AnyOtherCodeGetsTheSystemsOwnText)
{
    EXPECT_EQ(sys::TranslateError(ERROR_INVALID_FUNCTION), ERROR_INVALID_FUNCTION);
    const std::string text = GetSocketErrorText(ERROR_INVALID_FUNCTION);
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text.back(), '\n') << "no line break of the system's message table";
    // The lookup runs the other way here: kInProgress is given and the text for WSAEWOULDBLOCK
    // expected, though that code itself translates to kWouldBlock.
    EXPECT_EQ(GetSocketErrorText(socket_error::kInProgress), sys::SystemsOwnText(WSAEWOULDBLOCK))
        << "a code of ours without Japanese words has its system code's";
    EXPECT_FALSE(GetSocketErrorText(999999).empty()) << "even a code nobody knows has a text";
}

} // namespace
