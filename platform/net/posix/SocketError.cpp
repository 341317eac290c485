#include "platform/net/SocketError.h"

#include "platform/net/posix/SystemErrorText.h"

#include <cerrno>

std::string GetSocketErrorText(int nCode) { return SystemErrorText(nCode); }

namespace socket_error {

const int kIsConnected = EISCONN;
const int kNotConnected = ENOTCONN;
const int kInterrupted = EINTR;
const int kWouldBlock = EAGAIN;
const int kNoBuffers = ENOBUFS;

} // namespace socket_error
