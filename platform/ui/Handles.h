#pragma once
// Opaque handles of the window system, declared as Windows declares them,
// so a backend on Windows uses its own types unchanged and any other
// backend casts its objects to them inside its own folder.

/// A window or a control of a running dialog.
struct HWND__;
using HWND = HWND__*;

/// A program icon; null when the program has none.
struct HICON__;
using HICON = HICON__*;
