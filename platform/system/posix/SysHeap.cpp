/*
 * Steers glibc's malloc: one arena for the threads, trimmed on request.
 */
#include "platform/system/SysHeap.h"

#include <malloc.h>

namespace sysheap {

bool ShareOneHeap() { return ::mallopt(M_ARENA_MAX, 1) == 1; }

void ReleaseFreeMemory() { ::malloc_trim(0); }

} // namespace sysheap
