#pragma once
// Declared around a run of hashes: when it ends, Argon2's work area, which
// the C library would otherwise keep for its heap, goes back to the system.
// Once per run, not per hash: the next hash would fault the whole area in
// again, which costs more than the hash itself.
class CHeapTrimGuard {
public:
    // Every thread then allocates from the one main heap, whose unused top a
    // trim gives back; a thread's heap of its own would keep the work area
    // of the checks run on it. Called at the start of the program, before
    // any thread exists.
    static void ShareOneHeap();

    CHeapTrimGuard() = default;
    CHeapTrimGuard(const CHeapTrimGuard&) = delete;
    CHeapTrimGuard& operator=(const CHeapTrimGuard&) = delete;
    ~CHeapTrimGuard();
};
