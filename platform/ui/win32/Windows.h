#pragma once
// The one way the Win32 backend of the dialogs (and its tests) sees
// <windows.h>.
//
// Our public headers give the design's names to values and types that
// windows.h has as macros (WM_USER, IDOK, MB_OK, EN_CHANGE, VK_RETURN, ...),
// to struct MSG and to MulDiv. They come first, so their constexpr names are
// declared before the macros exist; those values are Windows' own, so either
// spelling gives the same number. windows.h's MSG is WIN32_MSG here and its
// MulDiv WIN32_MulDiv.
//
// The template's style flags (DialogTemplate.h: WS_TABSTOP, ES_MULTILINE,
// ...) have values of their own. Their macros are captured below under
// win32 names and then undefined, so that a style name means the template's
// flag in every file, whatever it includes first (the templates are inline
// constexpr data: one meaning or an ODR break). Windows macros built from
// them (WS_OVERLAPPEDWINDOW, ...) are not used here for that reason.
//
// The A/W macros that would rename our members (SendMessage, GetWindowText,
// LoadIcon, ...) are undefined: the backend calls the W functions by name.
#include "platform/net/WinTypes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/SystemMenu.h"

#define MSG WIN32_MSG
#define MulDiv WIN32_MulDiv
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#undef MSG
#undef MulDiv

/// Windows' own style bits, whose names mean the template's flags here.
namespace win32style {
inline constexpr DWORD kTabStop = WS_TABSTOP;
inline constexpr DWORD kBorder = WS_BORDER;
inline constexpr DWORD kVScroll = WS_VSCROLL;
inline constexpr DWORD kDisabled = WS_DISABLED;
inline constexpr DWORD kGroup = WS_GROUP;
inline constexpr DWORD kCaption = WS_CAPTION;
inline constexpr DWORD kSysMenu = WS_SYSMENU;
inline constexpr DWORD kExAppWindow = WS_EX_APPWINDOW;
inline constexpr DWORD kModalFrame = DS_MODALFRAME;
inline constexpr DWORD kReadOnly = ES_READONLY;
inline constexpr DWORD kPassword = ES_PASSWORD;
inline constexpr DWORD kMultiLine = ES_MULTILINE;
inline constexpr DWORD kWantReturn = ES_WANTRETURN;
inline constexpr DWORD kAutoHScroll = ES_AUTOHSCROLL;
inline constexpr DWORD kAutoVScroll = ES_AUTOVSCROLL;
inline constexpr DWORD kRight = ES_RIGHT;
inline constexpr DWORD kDefPushButton = BS_DEFPUSHBUTTON;
inline constexpr DWORD kDisableNoScroll = LBS_DISABLENOSCROLL;
inline constexpr DWORD kUseTabStops = LBS_USETABSTOPS;
} // namespace win32style

#undef WS_TABSTOP
#undef WS_BORDER
#undef WS_VSCROLL
#undef WS_DISABLED
#undef WS_GROUP
#undef WS_CAPTION
#undef WS_SYSMENU
#undef WS_EX_APPWINDOW
#undef DS_MODALFRAME
#undef ES_READONLY
#undef ES_PASSWORD
#undef ES_MULTILINE
#undef ES_WANTRETURN
#undef ES_AUTOHSCROLL
#undef ES_AUTOVSCROLL
#undef ES_RIGHT
#undef BS_DEFPUSHBUTTON
#undef LBS_DISABLENOSCROLL
#undef LBS_USETABSTOPS

#undef AppendMenu
#undef GetWindowText
#undef LoadIcon
#undef MessageBox
#undef PostMessage
#undef SendMessage
#undef SetWindowText
#undef GetDlgItemText
#undef SetDlgItemText
