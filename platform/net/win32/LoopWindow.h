#pragma once
// The loop of a thread on Windows. Sockets are watched by one WSAPoll over
// all of them on each pass of the loop, so readiness is level-triggered as
// the shared socket logic expects, at one call for every socket; the loop
// sleeps in MsgWaitForMultipleObjectsEx on an event that WSAEventSelect
// sets when one of them may have turned ready. A hidden message-only window
// per thread (HWND_MESSAGE, so no display is needed) carries posted
// messages, hand-overs from other threads, timers and calls run later;
// LoopTargets.h names its targets.
//
// Hooks for window code on the same thread:
//  - AddMessageFilter: every message the loop takes goes through the
//    filters before it is dispatched; a filter that returns true has
//    handled it (a modeless dialog's IsDialogMessageW, say).
//  - PumpUntil: the loop itself, for a modal window's nested loop, so that
//    the sockets, the filters and the end-of-pass hook (send coalescing)
//    keep running inside it. A modal loop of the system's own (MessageBoxW,
//    a menu) polls no sockets: while any is watched, a timer of the loop
//    window polls them and runs the end-of-pass hook every few
//    milliseconds, in whatever loop dispatches it.
// Winsock first: windows.h would otherwise bring the old winsock.h.
#include <winsock2.h>
#include <windows.h>

#include <cstdint>
#include <functional>

namespace win32loop {

/// A wake for a target: wParam its id.
constexpr UINT kWakeMessage = WM_APP + 2;

using MessageFilter = std::function<bool(MSG& msg)>;
using FilterId = int;

/// The calling thread's window, made on first use.
HWND Window();

using SocketId = std::uintptr_t;
/// Watches the socket, with no events asked for, until removed: onReady
/// gets WSAPoll's revents on each pass while the socket is ready for what
/// SetSocketEvents asked (POLLRDNORM, POLLWRNORM).
SocketId AddSocket(UINT_PTR socket, std::function<void(short nRevents)> onReady);
void SetSocketEvents(SocketId id, short nEvents);
void RemoveSocket(SocketId id);

FilterId AddMessageFilter(MessageFilter filter);
void RemoveMessageFilter(FilterId id);

/// Called at the end of each pass of the loop, before it may wait.
void SetBeforeWaiting(void (*fn)());

/// Runs the loop until bDone is true; false when WM_QUIT ended it first
/// (posted again, so that outer loops end too).
bool PumpUntil(const bool& bDone);
/// Handles what is pending, waiting up to ms for it when nothing is.
void PumpFor(DWORD ms);

} // namespace win32loop
