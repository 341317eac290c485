// The heap on Windows. The C runtime of mingw-w64 (msvcrt) allocates from
// the process heap, which all threads share already; there is nothing to
// switch. Free memory goes back by _heapmin and HeapCompact, which return
// whole free pages of the heap's segments to the system; memory between
// live blocks stays, as with malloc_trim.
#include "platform/system/SysHeap.h"

#include <malloc.h>
#include <windows.h>

namespace sysheap {

bool ShareOneHeap() { return true; }

void ReleaseFreeMemory()
{
    _heapmin();
    HeapCompact(GetProcessHeap(), 0);
}

} // namespace sysheap
