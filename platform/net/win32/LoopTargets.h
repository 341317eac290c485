#pragma once
// Targets of the calling thread's loop window (LoopWindow.h) that need no
// system header: a target is a call the window makes when woken with its id,
// by a wake posted from any thread or by a timer of the same id. Ids are
// never reused, so a wake that outlives its target finds nothing.
#include <cstdint>
#include <functional>

namespace win32loop {

using TargetId = std::uintptr_t;

/// The calling thread's window handle, made on first use.
void* ThisThreadWindow();
TargetId AddTarget(std::function<void()> target);
/// Drops the target; wakes still queued for it are ignored.
void RemoveTarget(TargetId id);
/// Runs fn when the thread's loop ends, before its window goes.
void AtLoopEnd(std::function<void()> fn);
/// Posts a wake for id to a thread's window; safe from any thread.
void Wake(void* hWindow, TargetId id);

} // namespace win32loop
