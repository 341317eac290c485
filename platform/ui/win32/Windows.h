#pragma once
// <windows.h> with the common controls and dialogs, for the Win32 backend
// of the dialogs and its tests.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

// These A/W macros would rename our classes' members of the same names.
#undef AppendMenu
#undef GetDlgItemText
#undef GetWindowText
#undef LoadIcon
#undef MessageBox
#undef PostMessage
#undef SetDlgItemText
#undef SetWindowText
