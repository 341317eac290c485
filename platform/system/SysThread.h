#pragma once
// The calling thread's share of the processor.

namespace systhread {

/// Lowers the calling thread's priority below the program's other threads,
/// for work that may wait while they may not. Returns 0 when done, else the
/// system's own error code (errno on POSIX, GetLastError() on Windows).
int LowerPriority();

} // namespace systhread
