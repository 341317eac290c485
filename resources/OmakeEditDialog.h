/*
 * Lays out the dictionary editor as compile-time data: control ids, two shared style sets, one row
 * per control and the template that joins them to a caption, font and size. In a row the numbers
 * after the text are left, top, width and height, followed by the styles. The code behind the
 * dialog reaches a control by its id, so the ids must stay distinct within the table.
 */
#pragma once
// Dialog 107, the editor of the user's conversion dictionary.
#include "platform/ui/DialogTemplate.h"

inline constexpr int IDC_OMAKE_FROM = 1028;
inline constexpr int IDC_OMAKE_TO = 1029;
inline constexpr int IDC_OMAKE_PREV = 1010;
inline constexpr int IDC_OMAKE_NEXT = 1032;
inline constexpr int IDC_OMAKE_REGISTER = 1031;
inline constexpr int IDC_OMAKE_DELETE = 1008;
inline constexpr int IDC_OMAKE_CLEAR = 1009;
inline constexpr int IDC_OMAKE_QUIT = 1007;
// Despite its name this is a multi-line edit, not a list box, so its contents are one text.
inline constexpr int IDC_OMAKE_LIST = 1034;
inline constexpr int IDC_OMAKE_HIDDEN_LIST = 1003;
inline constexpr int IDC_OMAKE_HIDDEN_NUMBER = 1035;

inline constexpr unsigned kOmakeWordEdit = kCtlTabStop | kCtlBorder | kEditAutoHScroll;
// Controls with this style keep their ids but can be neither seen nor used. The hidden list at
// 25,175 lies inside the "前" button, which spans 25 to 43 across and 164 to 184 down, so showing
// it needs a new place.
inline constexpr unsigned kOmakeUnused = kCtlHidden | kCtlDisabled;

// The list view takes no tab stop and no returns: Enter in it still registers.
inline constexpr SControlRow kOmakeEditRows[] = {
    {IDC_OMAKE_FROM, ECtlKind::Edit, "", 7, 7, 116, 14, kOmakeWordEdit},
    {IDC_OMAKE_TO, ECtlKind::Edit, "", 7, 23, 116, 14, kOmakeWordEdit},
    {IDC_OMAKE_PREV, ECtlKind::PushButton, "前", 25, 164, 18, 20, kCtlTabStop},
    {IDC_OMAKE_NEXT, ECtlKind::PushButton, "後", 46, 164, 18, 20, kCtlTabStop},
    {IDC_OMAKE_REGISTER, ECtlKind::PushButton, "登録", 73, 164, 19, 20, kCtlTabStop},
    {IDC_OMAKE_DELETE, ECtlKind::PushButton, "削除", 95, 164, 19, 20, kCtlTabStop},
    {IDC_OMAKE_CLEAR, ECtlKind::PushButton, "クリア", 116, 164, 19, 20, kCtlTabStop},
    {IDC_OMAKE_QUIT, ECtlKind::PushButton, "終了", 138, 164, 19, 20, kCtlTabStop},
    {IDC_STATIC, ECtlKind::Static, "を", 125, 11, 8, 8, 0},
    {IDC_STATIC, ECtlKind::Static, "に変換", 125, 26, 21, 8, 0},
    {IDC_OMAKE_LIST, ECtlKind::Edit, "", 7, 43, 176, 114,
     kCtlBorder | kEditMultiLine | kCtlVScroll | kEditAutoVScroll | kEditAutoHScroll},
    {IDC_OMAKE_HIDDEN_LIST, ECtlKind::ListBox, "", 25, 175, 8, 9, kOmakeUnused},
    {IDC_STATIC, ECtlKind::Static, "件目", 168, 174, 15, 9, kOmakeUnused},
    {IDC_OMAKE_HIDDEN_NUMBER, ECtlKind::Static, "0", 160, 174, 8, 8, kOmakeUnused},
};

// The size leaves a margin of 7 at the right and bottom: the list ends at 7 + 176 = 183 of 190,
// the buttons at 164 + 20 = 184 of 191.
inline constexpr SDialogTemplate kOmakeEditDlg{107, "おまけエディット", kDialogFont, 9, 190, 191,
                                              kDlgModalFrame | kDlgCaption | kDlgSysMenu,
                                              kOmakeEditRows};
