/*
 * Gives socket_error's names their errno values on this system and takes the text for a code from
 * SystemErrorText.
 */
#include "platform/net/SocketError.h"

#include "platform/net/posix/SystemErrorText.h"

#include <cerrno>

std::string GetSocketErrorText(int nCode) { return SystemErrorText(nCode); }

namespace socket_error {

const int kIsConnected = EISCONN;
const int kNotConnected = ENOTCONN;
const int kInterrupted = EINTR;
// EWOULDBLOCK has the same value on Linux, so this constant covers both.
const int kWouldBlock = EAGAIN;
const int kNoBuffers = ENOBUFS;
const int kInProgress = EINPROGRESS;
const int kNotSocket = ENOTSOCK;
const int kInvalid = EINVAL;
const int kBrokenPipe = EPIPE;
const int kRefused = ECONNREFUSED;
const int kAddressInUse = EADDRINUSE;
const int kAborted = ECONNABORTED;

} // namespace socket_error
