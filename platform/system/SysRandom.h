#pragma once
// The system's own strong random source, as salts and keys want it.
#include <cstddef>

namespace sysrandom {

/// Fills the buffer; returns 0 when done, else the system's own error code
/// (errno on POSIX, the NTSTATUS on Windows).
[[nodiscard]] int Fill(void* pBuffer, std::size_t nBytes);

} // namespace sysrandom
