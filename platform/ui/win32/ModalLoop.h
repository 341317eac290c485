#pragma once
// The message loop a modal CDialog runs in: the event loop of platform/net
// (sockets, posted messages, timers, and its end-of-pass hook that sends
// what a pass queued), with the running dialogs' filter as a message filter
// (CDialog::Impl::FilterMessage: the dialog's keys through the shared key
// route and the Enter rule, then IsDialogMessageW for the dialog the
// message is for). What the filter leaves is translated and dispatched.
#include "platform/ui/win32/Windows.h"

/// Runs until bEnded turns true (EndDialog) or WM_QUIT arrives; WM_QUIT
/// ends every running dialog (their DoModal gives -1) and is not passed on.
void RunModalMessageLoop(const bool& bEnded);
