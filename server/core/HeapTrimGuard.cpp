#include "server/core/HeapTrimGuard.h"

#include "platform/system/SysHeap.h"

// Where the C library refuses, each thread keeps its own heap: memory held
// longer, nothing lost.
void CHeapTrimGuard::ShareOneHeap() { static_cast<void>(sysheap::ShareOneHeap()); }

CHeapTrimGuard::~CHeapTrimGuard() { sysheap::ReleaseFreeMemory(); }
