#pragma once
// Sockets whose queued bytes should leave once the calling thread's event
// loop has handled everything pending, just before it waits again: bytes
// queued for one connection during one pass then leave in one send.
class CAsyncSocket;

namespace send_coalescer {

/// Flushes pSocket at the end of the current pass (once, however often asked).
void RequestFlush(CAsyncSocket* pSocket);
/// Forgets pSocket; called before it closes.
void Forget(CAsyncSocket* pSocket);

} // namespace send_coalescer
