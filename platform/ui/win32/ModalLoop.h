#pragma once
// The message loop a modal CDialog runs in.
//
// One pass: GetMessageW, then the running dialogs' filter
// (CDialog::Impl::FilterMessage: the dialog's keys through the shared key
// route and the Enter rule, then IsDialogMessageW for the dialog the
// message is for), then TranslateMessage and DispatchMessageW for what the
// filter left. Every other window of the thread (the programs' socket and
// timer windows) is dispatched as usual, so they run while a dialog is up.
//
// Joined to the event loop of platform/net, the pass stays the same: the
// dialogs' filter is that loop's per-thread message filter, and the loop's
// end-of-pass hook runs after each dispatched message, here after
// DispatchMessageW.
#include "platform/ui/win32/Windows.h"

/// Runs until bEnded turns true (EndDialog) or WM_QUIT arrives; WM_QUIT
/// ends every running dialog (their DoModal gives -1) and is not passed on.
void RunModalMessageLoop(const bool& bEnded);
