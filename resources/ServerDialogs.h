#pragma once
// The server's window (dialog 102), its about box (dialog 100) and its
// string table.
#include "platform/ui/DialogTemplate.h"

inline constexpr int IDC_SERVER_ADDRESS = 1000;
inline constexpr int IDC_SERVER_PORT = 1001;
inline constexpr int IDC_SERVER_LOG = 1004;
inline constexpr int IDC_SERVER_START = 1005;

inline constexpr UINT IDM_ABOUTBOX = 16;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDS_SOCKETS_INIT_FAILED = 103;
inline constexpr int IDR_MAINFRAME = 128;

// The window's keys: F1 opens the about box as its menu item does.
inline constexpr SAccelerator kServerAccelerators[] = {{VK_F1, IDM_ABOUTBOX}};

// Both number fields keep their text to the right.
inline constexpr unsigned kServerField = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT;

inline constexpr SControlRow kServerRows[] = {
    {IDC_STATIC, ECtlKind::Static, "IP：", 5, 7, 10, 8, 0},
    {IDC_SERVER_ADDRESS, ECtlKind::Edit, "", 24, 7, 40, 14, kServerField | ES_READONLY},
    {IDC_STATIC, ECtlKind::Static, "PORT：", 73, 7, 22, 8, 0},
    {IDC_SERVER_PORT, ECtlKind::Edit, "", 104, 7, 40, 14, kServerField},
    {IDC_SERVER_START, ECtlKind::PushButton, "OK!", 153, 7, 50, 14, WS_TABSTOP},
    {IDC_SERVER_LOG, ECtlKind::ListBox, "", 4, 29, 201, 99,
     WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_DISABLENOSCROLL},
};

inline constexpr SDialogTemplate kServerDlg{102, "サーバー", kDialogFont, 9, 211, 133,
                                           DS_MODALFRAME | WS_CAPTION | WS_SYSMENU |
                                               WS_EX_APPWINDOW,
                                           kServerRows};

inline constexpr SControlRow kServerAboutRows[] = {
    {IDC_STATIC, ECtlKind::Static, "Kovalt Version 1.0", 40, 10, 119, 8, 0},
    {IDOK, ECtlKind::PushButton, "OK", 178, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
};

inline constexpr SDialogTemplate kServerAboutDlg{100, "Kovaltのﾊﾞｰｼﾞｮﾝ情報", kDialogFont, 9, 235, 55,
                                                DS_MODALFRAME | WS_CAPTION | WS_SYSMENU,
                                                kServerAboutRows};

struct SServerStringRow {
    int nID;
    const char* text;
};

inline constexpr SServerStringRow kServerStrings[] = {
    {IDS_ABOUTBOX, "Kovalt のﾊﾞｰｼﾞｮﾝ情報(&A)..."},
    {IDS_SOCKETS_INIT_FAILED, "Windows ｿｹｯﾄの初期化に失敗しました。"},
};

// The UTF-8 text of string nID, empty when the table has none.
constexpr const char* ServerString(int nID)
{
    for (const SServerStringRow& row : kServerStrings) {
        if (row.nID == nID)
            return row.text;
    }
    return "";
}
