#include "server/core/HeapTrimGuard.h"

#include <malloc.h>

void CHeapTrimGuard::ShareOneHeap() { ::mallopt(M_ARENA_MAX, 1); }

CHeapTrimGuard::~CHeapTrimGuard() { ::malloc_trim(0); }
