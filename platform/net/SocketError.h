#pragma once
// The last socket error of the calling thread, the codes the programs tell
// apart, and the text for an error code.
#include <string>

/// Code of the latest failed socket call: one of socket_error's, or the
/// system's own code where none of those names the failure. 0 when none
/// failed yet.
int GetLastSocketError();

/// Records the code that GetLastSocketError reports from now on.
void SetLastSocketError(int nCode);

/// The text for a code of a failed socket or file call, as CP932 bytes: in
/// Japanese for the failures the programs can meet, the system's own words
/// for any other. A system's code not yet translated is translated first.
std::string GetSocketErrorText(int nCode);

/// The failures of socket and file calls, the same on every system: each
/// backend translates its system's codes into these where a call returns.
/// All below zero, so that a system's own code, kept where none of these
/// names it, never passes for one.
namespace socket_error {

enum ECode : int {
    /// The socket is open or connected already, or the server listens already.
    kIsConnected = -1,
    /// The socket is not connected.
    kNotConnected = -2,
    /// A waiting call ended because its socket was closed or destroyed meanwhile.
    kInterrupted = -3,
    /// Nothing is waiting: a call that does not wait would have to.
    kWouldBlock = -4,
    /// The peer stopped reading and the connection's send queue overflowed.
    kNoBuffers = -5,
    /// A connect has started and goes on without the caller.
    kInProgress = -6,
    /// The socket is not open.
    kNotSocket = -7,
    /// The call does not fit the socket's state (Accept on no listener).
    kInvalid = -8,
    /// Sending has failed for good on this connection; later sends are refused.
    kBrokenPipe = -9,
    /// Nobody listens at the address connected to.
    kRefused = -10,
    /// Another socket is bound to the port already.
    kAddressInUse = -11,
    /// The connection's stream layer failed, or found the peer without one.
    kAborted = -12,
    kTimedOut = -13,
    kHostUnreachable = -14,
    kHostDown = -15,
    kNetworkUnreachable = -16,
    kNetworkDown = -17,
    /// The peer reset the connection.
    kReset = -18,
    /// The address is none of this machine's.
    kAddressNotAvailable = -19,
    kAccessDenied = -20,
    kNotPermitted = -21,
    /// The process has as many files and sockets open as it may.
    kTooManyFiles = -22,
    /// The system has as many files open as it may.
    kTooManyFilesInSystem = -23,
    kNoMemory = -24,
    kNoSuchFile = -25,
    kIsFolder = -26,
    kDiskFull = -27,
    kQuotaExceeded = -28,
    kReadOnly = -29,
    kNameTooLong = -30,
    kInputOutput = -31,
    /// The resolver knows no such host.
    kHostNotFound = -32,
    /// The host is known but has no address.
    kNoAddress = -33,
    /// The resolver could not be asked now; a later try may succeed.
    kTryAgain = -34,
    /// The resolver failed for good.
    kResolveFailed = -35,
};

/// The lowest code: every code from it to -1 is one of ECode's.
inline constexpr int kLowest = kResolveFailed;

} // namespace socket_error
