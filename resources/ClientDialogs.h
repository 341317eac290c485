/*
 * Describes the client's dialogs, menu commands, keys and texts as compile-time data, with no code
 * that runs. Each dialog is an array of control rows plus a template that points to it with a
 * caption, font and size. The IDs tie the rows to the code that handles them, so they have to be
 * unique within a dialog but not across dialogs. The order of the rows matters too, because it
 * sets the order in which Tab moves and where a group of radio buttons begins and ends.
 */
#pragma once
// The client's dialogs: 100 the about box, 102 the main window, 105 the
// registration, 106 the login dialog and 108 the servers found on the LAN;
// and its strings.
#include "platform/ui/DialogTemplate.h"

// The command IDs are multiples of 16. Windows uses the low four bits of a system menu command
// itself, so an ID with those bits clear can also serve there.
inline constexpr int IDM_ABOUTBOX = 16;
inline constexpr int IDM_FINDSERVER = 32;
inline constexpr int IDM_FORGETKEY = 48;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDP_SOCKETS_INIT_FAILED = 103;
inline constexpr int IDR_MAINFRAME = 128;

// The letter after the ampersand is the item's access key; it stands in brackets because the
// Japanese text has no Latin letter to underline.
inline constexpr const char* kStrAboutBox = "Mirelt のﾊﾞｰｼﾞｮﾝ情報(&A)...";

inline constexpr const char* kStrFindServer = "LANのサーバーを探す(&L)";
// Forgets the key remembered for the server in the address and port fields.
inline constexpr const char* kStrForgetKey = "このサーバーの鍵を忘れる(&K)...";

// The main window's keys: F1 opens the about box, F3 searches the LAN, as
// their menu items do.
inline constexpr SAccelerator kClientAccelerators[] = {{kKeyF1, IDM_ABOUTBOX}, {kKeyF3, IDM_FINDSERVER}};
inline constexpr const char* kStrSocketsInitFailed = "Windows ｿｹｯﾄの初期化に失敗しました。";

// Dialog 102.
inline constexpr int IDC_IPADDRESS = 1000;
inline constexpr int IDC_PORT = 1001;
inline constexpr int IDC_CONNECT = 1002;
// The list exists in the window although its row hides and disables it, so it can still be reached
// by this ID.
inline constexpr int IDC_HIDDEN_LIST = 1003;
inline constexpr int IDC_MESSAGE = 1004;
inline constexpr int IDC_SEND = 1005;
inline constexpr int IDC_DISCONNECT = 1006;
inline constexpr int IDC_CONVERSATION = 1007;
inline constexpr int IDC_EXIT = 1008;
inline constexpr int IDC_NAME = 1009;
inline constexpr int IDC_SAVE = 1010;
inline constexpr int IDC_UNUSED_REGISTER = 1011;
inline constexpr int IDC_EDIT_DICTIONARY = 1012;
inline constexpr int IDC_UNUSED_LOGIN = 1013;
// This edit field and the next are hidden and disabled in kClientRows, but as real controls they
// can hold text that is set and read by ID.
inline constexpr int IDC_HANDED_ID = 1014;
inline constexpr int IDC_HANDED_PASSWORD = 1015;
inline constexpr int IDC_STYLE_NONE = 1024;
inline constexpr int IDC_STYLE_JAYO = 1025;
inline constexpr int IDC_STYLE_NIIGATA = 1026;
inline constexpr int IDC_STYLE_DEARIMASU = 1027;
// Not adjacent to the other four styles, which run from 1024 to 1027: a range from the first to
// the last would take in 1028 to 1032 as well.
inline constexpr int IDC_STYLE_USER = 1033;

// Dialogs 105 and 106. Both use 1006 for their exchange button.
inline constexpr int IDC_EXCHANGE = 1006;
// Dialog 102 uses 1007 for its conversation field. Being separate from kIdCancel, this ID needs
// its own handling beside Escape, which Windows reports as IDCANCEL.
inline constexpr int IDC_ENTRY_CANCEL = 1007;
inline constexpr int IDC_ENTRY_ID = 1016;
inline constexpr int IDC_ENTRY_PASSWORD = 1017;
// The same number as the exit button of dialog 102, and different from the cancel button of dialog
// 105, so the two small dialogs cannot share one cancel handler by ID.
inline constexpr int IDC_LOGIN_CANCEL = 1008;
inline constexpr int IDC_LOGIN_ID = 1020;
inline constexpr int IDC_LOGIN_PASSWORD = 1021;

// Hidden clears WS_VISIBLE and disabled sets WS_DISABLED, so the control is created but neither
// seen nor operated. Showing one later takes both steps, making it visible and enabling it.
inline constexpr unsigned kClientUnused = kCtlHidden | kCtlDisabled;
// Automatic horizontal scrolling lets a line grow longer than its box; without it, typing stops at
// the right edge.
inline constexpr unsigned kClientLineEdit = kCtlTabStop | kCtlBorder | kEditAutoHScroll;
// The system menu needs the caption, since Windows shows the menu and its close button in the
// title bar.
inline constexpr unsigned kClientFrame = kDlgModalFrame | kDlgCaption | kDlgSysMenu;

// A row gives ID, kind, text, left, top, width, height and style flags. The measures are dialog
// units, which grow with the font, and not pixels.
inline constexpr SControlRow kClientAboutRows[] = {
    {IDC_STATIC, ECtlKind::Static, "Mirelt Version 1.0", 40, 10, 119, 8, 0},
    {kIdOk, ECtlKind::PushButton, "OK", 178, 7, 50, 14, kCtlTabStop | kButtonDefault},
};

// The width of 235 leaves 7 units to the right of the OK button, which ends at 178 + 50 = 228.
inline constexpr SDialogTemplate kClientAboutDlg{100, "Mireltのﾊﾞｰｼﾞｮﾝ情報", kDialogFont, 9,
                                                235, 55, kClientFrame, kClientAboutRows};

// The group box "おまけ" sits between the radio buttons in the template, yet
// all five form one group: only kCtlGroup starts a new one.
inline constexpr SControlRow kClientRows[] = {
    {IDC_IPADDRESS, ECtlKind::Edit, "", 230, 57, 67, 13, kClientLineEdit},
    {IDC_PORT, ECtlKind::Edit, "", 230, 71, 67, 13, kClientLineEdit},
    {IDC_CONNECT, ECtlKind::PushButton, "接続", 201, 188, 46, 22, kCtlTabStop},
    {IDC_SAVE, ECtlKind::PushButton, "保存", 201, 214, 47, 22, kCtlTabStop},
    {IDC_EXIT, ECtlKind::PushButton, "終了", 250, 188, 47, 22, kCtlTabStop},
    {IDC_MESSAGE, ECtlKind::Edit, "", 9, 213, 157, 24,
     kEditMultiLine | kEditAutoVScroll | kCtlBorder | kCtlTabStop},
    {IDC_SEND, ECtlKind::PushButton, "送信", 168, 214, 20, 22, kCtlTabStop},
    {IDC_STATIC, ECtlKind::GroupBox, "データ送受信", 5, 6, 185, 238, 0},
    {IDC_CONVERSATION, ECtlKind::Edit, "", 9, 18, 177, 179,
     kEditMultiLine | kCtlVScroll | kEditAutoVScroll | kCtlBorder},
    {IDC_NAME, ECtlKind::Edit, "", 231, 20, 67, 13, kEditReadOnly | kCtlBorder | kEditAutoHScroll},
    {IDC_HANDED_ID, ECtlKind::Edit, "", 229, 232, 6, 12, kClientUnused},
    {IDC_HANDED_PASSWORD, ECtlKind::Edit, "", 223, 232, 6, 12, kClientUnused},
    {IDC_DISCONNECT, ECtlKind::PushButton, "切断", 235, 222, 20, 22, kClientUnused},
    {IDC_HIDDEN_LIST, ECtlKind::ListBox, "", 295, 235, 8, 9, kClientUnused},
    {IDC_STATIC, ECtlKind::GroupBox, "接続サーバー", 195, 45, 108, 46, 0},
    {IDC_STATIC, ECtlKind::Static, "IPアドレス", 199, 59, 29, 9, 0},
    {IDC_STATIC, ECtlKind::Static, "ポート", 210, 73, 18, 10, 0},
    {IDC_STATIC, ECtlKind::Static, "送信メッセージ", 10, 204, 51, 9, 0},
    {IDC_STATIC, ECtlKind::GroupBox, "プロフィール", 195, 6, 108, 35, 0},
    {IDC_STATIC, ECtlKind::Static, "名前（HN）", 199, 22, 31, 9, 0},
    {IDC_UNUSED_LOGIN, ECtlKind::PushButton, "認証", 274, 222, 20, 22, kClientUnused},
    {IDC_UNUSED_REGISTER, ECtlKind::PushButton, "登録", 254, 222, 20, 22, kClientUnused},
    {IDC_EDIT_DICTIONARY, ECtlKind::PushButton, "編集", 276, 147, 21, 22, 0},
    {IDC_STYLE_NONE, ECtlKind::RadioButton, "オプション無し", 202, 111, 57, 10, kCtlGroup},
    {IDC_STYLE_JAYO, ECtlKind::RadioButton, "じゃよ", 202, 147, 26, 10, 0},
    {IDC_STYLE_NIIGATA, ECtlKind::RadioButton, "新潟弁", 202, 159, 30, 10, 0},
    {IDC_STYLE_DEARIMASU, ECtlKind::RadioButton, "であります", 202, 135, 47, 10, 0},
    {IDC_STATIC, ECtlKind::GroupBox, "おまけ", 195, 98, 108, 78, 0},
    {IDC_STYLE_USER, ECtlKind::RadioButton, "ユーザー定義", 202, 123, 57, 10, 0},
};

// Tab visits the rows marked as tab stops in array order: address, port, connect, save, exit,
// message, send. Moving a row therefore changes keyboard use even when its position on screen
// stays the same. The message field does not ask for Return, so Enter there goes to the dialog and
// starts no new line. The application window flag gives the window its own taskbar button.
inline constexpr SDialogTemplate kClientDlg{102, "Chat クライアントアプリケーション", kDialogFont, 9,
                                           310, 251, kClientFrame | kDlgAppWindow, kClientRows};

// The labels come last without affecting Tab, as they are no tab stops. The password row adds
// kEditPassword to the common line style, which hides what is typed.
inline constexpr SControlRow kEntryRows[] = {
    {IDC_ENTRY_ID, ECtlKind::Edit, "", 46, 8, 87, 14, kClientLineEdit},
    {IDC_ENTRY_PASSWORD, ECtlKind::Edit, "", 46, 25, 87, 14, kClientLineEdit | kEditPassword},
    {IDC_EXCHANGE, ECtlKind::PushButton, "登録する", 138, 7, 39, 14, kCtlTabStop},
    {IDC_ENTRY_CANCEL, ECtlKind::PushButton, "キャンセル", 138, 25, 39, 14, kCtlTabStop},
    {IDC_STATIC, ECtlKind::Static, "ユーザーID", 9, 11, 35, 8, 0},
    {IDC_STATIC, ECtlKind::Static, "PASSWORD", 9, 28, 36, 8, 0},
};

// The buttons end at 138 + 39 = 177, six units inside the width of 183; a longer button text needs
// both the button and the dialog widened.
inline constexpr SDialogTemplate kEntryDlg{105, "新規ユーザー登録", kDialogFont, 9, 183, 47,
                                          kClientFrame, kEntryRows};

// Here the labels stand between the fields and the buttons, yet Tab still goes from ID to
// password, exchange and cancel. The exchange button has the same ID as in kEntryRows but another
// text.
inline constexpr SControlRow kLoginRows[] = {
    {IDC_LOGIN_ID, ECtlKind::Edit, "", 46, 8, 86, 14, kClientLineEdit},
    {IDC_LOGIN_PASSWORD, ECtlKind::Edit, "", 46, 25, 86, 14, kClientLineEdit | kEditPassword},
    {IDC_STATIC, ECtlKind::Static, "ユーザーID", 9, 11, 35, 8, 0},
    {IDC_STATIC, ECtlKind::Static, "PASSWORD", 9, 28, 36, 8, 0},
    {IDC_EXCHANGE, ECtlKind::PushButton, "認証", 137, 7, 39, 14, kCtlTabStop},
    {IDC_LOGIN_CANCEL, ECtlKind::PushButton, "キャンセル", 137, 25, 39, 14, kCtlTabStop},
};

inline constexpr SDialogTemplate kLoginDlg{106, "ユーザー認証", kDialogFont, 9, 183, 47,
                                          kClientFrame, kLoginRows};

// Dialog 108: one line per server found, chosen with "選ぶ".
inline constexpr int IDC_FOUND_LIST = 1040;
// The row's text is empty, so the line below the list stays blank until the program sets it.
inline constexpr int IDC_FOUND_NOTE = 1041;

inline constexpr const char* kStrNoServerFound =
    "LANにサーバーは見つかりませんでした。IPアドレスとポートを入力してください。";
inline constexpr const char* kStrSearchOff =
    "LANの検索は切ってあります。IPアドレスとポートを入力してください。";
inline constexpr const char* kStrRegistrationOpen = "登録できます";
inline constexpr const char* kStrRegistrationFull = "登録できません";
inline constexpr const char* kStrEncrypted = "あり";
inline constexpr const char* kStrNotEncrypted = "なし";

// The list's columns: its tab stops, and the headings above them.
inline constexpr int kFoundTabStops[] = {66, 134, 172, 206};

// Each heading after the first stands 9 units right of its tab stop: 66 gives 75, 134 gives 143,
// 172 gives 181 and 206 gives 215. The list starts at 7, and the other 2 units allow for its inner
// edge. A changed tab stop needs its heading moved by the same amount. Without kListUseTabStops
// the list would not expand the tabs into columns.
inline constexpr SControlRow kFindServerRows[] = {
    {IDC_STATIC, ECtlKind::Static, "名前", 9, 7, 60, 8, 0},
    {IDC_STATIC, ECtlKind::Static, "アドレス:ポート", 75, 7, 64, 8, 0},
    {IDC_STATIC, ECtlKind::Static, "人数", 143, 7, 34, 8, 0},
    {IDC_STATIC, ECtlKind::Static, "暗号化", 181, 7, 30, 8, 0},
    {IDC_STATIC, ECtlKind::Static, "新規登録", 215, 7, 70, 8, 0},
    {IDC_FOUND_LIST, ECtlKind::ListBox, "", 7, 18, 282, 62, kCtlTabStop | kCtlBorder | kListUseTabStops},
    {IDC_FOUND_NOTE, ECtlKind::Static, "", 7, 84, 282, 8, 0},
    {kIdOk, ECtlKind::PushButton, "選ぶ", 186, 97, 50, 14, kCtlTabStop | kButtonDefault},
    {kIdCancel, ECtlKind::PushButton, "キャンセル", 239, 97, 50, 14, kCtlTabStop},
};

// The margins are 7 units: the list ends at 7 + 282 = 289 of 296, and the buttons at 97 + 14 = 111
// of 118.
inline constexpr SDialogTemplate kFindServerDlg{108, "LANのサーバー", kDialogFont, 9, 296, 118,
                                               kClientFrame, kFindServerRows};
