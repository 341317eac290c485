#include "platform/net/SocketError.h"

#include "platform/net/win32/SystemErrorText.h"

#include <winsock2.h>

std::string GetSocketErrorText(int nCode) { return SystemErrorText(nCode); }

// Winsock's own codes; a connect under way and a call that would have to
// wait share WSAEWOULDBLOCK on a non-blocking socket.
namespace socket_error {

const int kIsConnected = WSAEISCONN;
const int kNotConnected = WSAENOTCONN;
const int kInterrupted = WSAEINTR;
const int kWouldBlock = WSAEWOULDBLOCK;
const int kNoBuffers = WSAENOBUFS;
const int kInProgress = WSAEWOULDBLOCK;
const int kNotSocket = WSAENOTSOCK;
const int kInvalid = WSAEINVAL;
const int kBrokenPipe = WSAESHUTDOWN;
const int kRefused = WSAECONNREFUSED;
const int kAddressInUse = WSAEADDRINUSE;
const int kAborted = WSAECONNABORTED;

} // namespace socket_error
