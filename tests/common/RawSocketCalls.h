#pragma once
// What the tests ask of a socket beyond the calls the programs make: a
// wait without an event loop, a reset instead of a close, and a look at an
// option the layer sets. On the socket layer's descriptors.
namespace raw {

/// Waits up to timeoutMs for the socket to turn readable (or writable): 1
/// when it did, 0 when the time ran out, -1 when the wait failed. A failed
/// connect counts as writable, as a closed or reset connection as readable.
int WaitReady(int fd, bool bWrite, int timeoutMs);

/// Makes the next close reset the connection instead of ending it in order.
bool ResetOnClose(int fd);

/// 1 when Nagle's algorithm is off on the socket, 0 when on, -1 when the
/// option cannot be read.
int NoDelaySetting(int fd);

} // namespace raw
