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
inline constexpr SAccelerator kServerAccelerators[] = {{kKeyF1, IDM_ABOUTBOX}};

// Both number fields keep their text to the right.
inline constexpr unsigned kServerField = kCtlTabStop | kCtlBorder | kEditAutoHScroll | kEditRight;

inline constexpr SControlRow kServerRows[] = {
    {IDC_STATIC, ECtlKind::Static, "IP：", 5, 7, 10, 8, 0},
    {IDC_SERVER_ADDRESS, ECtlKind::Edit, "", 24, 7, 40, 14, kServerField | kEditReadOnly},
    {IDC_STATIC, ECtlKind::Static, "PORT：", 73, 7, 22, 8, 0},
    {IDC_SERVER_PORT, ECtlKind::Edit, "", 104, 7, 40, 14, kServerField},
    {IDC_SERVER_START, ECtlKind::PushButton, "OK!", 153, 7, 50, 14, kCtlTabStop},
    {IDC_SERVER_LOG, ECtlKind::ListBox, "", 4, 29, 201, 99,
     kCtlTabStop | kCtlBorder | kCtlVScroll | kListDisableNoScroll},
};

inline constexpr SDialogTemplate kServerDlg{102, "サーバー", kDialogFont, 9, 211, 133,
                                           kDlgModalFrame | kDlgCaption | kDlgSysMenu |
                                               kDlgAppWindow,
                                           kServerRows};

inline constexpr SControlRow kServerAboutRows[] = {
    {IDC_STATIC, ECtlKind::Static, "Kovalt Version 1.0", 40, 10, 119, 8, 0},
    {kIdOk, ECtlKind::PushButton, "OK", 178, 7, 50, 14, kCtlTabStop | kButtonDefault},
};

inline constexpr SDialogTemplate kServerAboutDlg{100, "Kovaltのﾊﾞｰｼﾞｮﾝ情報", kDialogFont, 9, 235, 55,
                                                kDlgModalFrame | kDlgCaption | kDlgSysMenu,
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
