#pragma once
// Figures read from /proc about the relay under test and about ourselves.
#include <cstdint>

// CPU time of every thread of process pid so far, in nanoseconds (the first
// field of each thread's schedstat); 0 when it cannot be read.
std::uint64_t ProcessCpuNs(int pid);

// Resident memory of process pid in KiB (VmRSS); 0 when it cannot be read.
long ResidentKiB(int pid);

// CPU time this process has used, in nanoseconds.
std::uint64_t OwnCpuNs();
