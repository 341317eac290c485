#pragma once
// Message numbers, key codes, command IDs and box types with the values the
// window code is written against, so its handlers read as the design does.
#include <cstdint>

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT = unsigned int;

/// First private message number; the programs number theirs from here.
constexpr UINT WM_USER = 1024;
constexpr UINT WM_KEYDOWN = 256;
constexpr UINT WM_KEYUP = 257;
/// Sets the default push button of a dialog; wParam is the control ID.
constexpr UINT DM_SETDEFID = WM_USER + 1;

constexpr int VK_BACK = 8;
constexpr int VK_TAB = 9;
constexpr int VK_RETURN = 13;
constexpr int VK_ESCAPE = 27;
constexpr int VK_SPACE = 32;
/// F1; F2 to F24 follow it.
constexpr int VK_F1 = 0x70;
constexpr int VK_F3 = 0x72;

/// Command IDs of the OK and cancel paths, and the buttons a box returns.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

/// Message box types; a type is one button set plus at most one icon.
constexpr UINT MB_OK = 0x00;
constexpr UINT MB_YESNO = 0x04;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_TYPEMASK = 0x0F;
constexpr UINT MB_ICONMASK = 0xF0;

/// System commands; the low four bits are reserved, so compare nID & 0xFFF0.
constexpr UINT SC_CLOSE = 0xF060;

/// One message as PreTranslateMessage sees it.
struct MSG {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
