#pragma once
// What the C library's heap keeps of the memory a program has freed.

namespace sysheap {

/// Makes every thread allocate from one heap, whose free memory
/// ReleaseFreeMemory can give back; a heap of a thread's own would keep
/// what was freed on that thread. Call before any thread starts. False where
/// the C library refuses; every thread then keeps its own heap.
bool ShareOneHeap();

/// Gives the heap's free memory back to the system.
void ReleaseFreeMemory();

} // namespace sysheap
