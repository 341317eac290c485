#pragma once
// The last socket error of the calling thread, the codes callers test for,
// and the text for an error code.
#include <string>

/// Code of the latest failed socket call: the system's own code (an errno
/// value on POSIX), or a resolver failure (host name not found and the
/// like). 0 when none failed yet.
int GetLastSocketError();

/// Records the code that GetLastSocketError reports from now on.
void SetLastSocketError(int nCode);

/// The text for a code from GetLastSocketError, as CP932 bytes: in
/// Japanese for the codes the programs can meet.
std::string GetSocketErrorText(int nCode);

/// The codes callers compare against. Each backend gives them its system's
/// values (errno values on POSIX), so that GetSocketErrorText words them.
namespace socket_error {

/// The socket is open or connected already, or the server listens already.
extern const int kIsConnected;
/// The socket is not connected.
extern const int kNotConnected;
/// A waiting call ended because its socket was closed or destroyed meanwhile.
extern const int kInterrupted;
/// Nothing is waiting: a call that does not wait would have to.
extern const int kWouldBlock;
/// The peer stopped reading and the connection's send queue overflowed.
extern const int kNoBuffers;
/// A connect has started and goes on without the caller.
extern const int kInProgress;
/// The socket is not open.
extern const int kNotSocket;
/// The call does not fit the socket's state (Accept on no listener).
extern const int kInvalid;
/// Sending has failed for good on this connection; later sends are refused.
extern const int kBrokenPipe;
/// Nobody listens at the address connected to.
extern const int kRefused;
/// Another socket is bound to the port already.
extern const int kAddressInUse;
/// The connection's stream layer failed, or found the peer without one.
extern const int kAborted;

} // namespace socket_error
