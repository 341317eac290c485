#pragma once
// The data format of a dialog template: the dialog's caption, font, size and
// frame, and one row per control. Positions and sizes are dialog units; the
// rows' order is the tab order. Texts are UTF-8 literals in the source.
//
//   inline constexpr SControlRow kAboutRows[] = {
//       {IDC_STATIC, ECtlKind::Static, "Kovalt Version 1.0", 40, 10, 119, 8, 0},
//       {kIdOk, ECtlKind::PushButton, "OK", 178, 7, 50, 14, kCtlTabStop | kButtonDefault},
//   };
//   inline constexpr SDialogTemplate kAboutDlg{100, "Kovaltのﾊﾞｰｼﾞｮﾝ情報",
//       kDialogFont, 9, 235, 55, kDlgModalFrame | kDlgCaption | kDlgSysMenu, kAboutRows};
#include "platform/net/WinTypes.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/Keys.h"

#include <span>

enum class ECtlKind { Edit, Static, GroupBox, PushButton, RadioButton, ListBox };

/// ID of controls that nobody addresses (labels, frames).
constexpr int IDC_STATIC = -1;

/// The font the dialogs are designed for; IPAPGothic stands in where it
/// is not installed.
inline constexpr const char* kDialogFont = "ＭＳ Ｐゴシック";

// Control styles. Controls are visible and enabled unless a row says not.
constexpr unsigned kCtlTabStop = 1u << 0;
constexpr unsigned kCtlBorder = 1u << 1;
constexpr unsigned kCtlVScroll = 1u << 2;
constexpr unsigned kCtlDisabled = 1u << 3;
/// The control is created without being shown.
constexpr unsigned kCtlHidden = 1u << 4;
/// Starts a new group of radio buttons.
constexpr unsigned kCtlGroup = 1u << 5;
constexpr unsigned kEditReadOnly = 1u << 6;
constexpr unsigned kEditPassword = 1u << 7;
constexpr unsigned kEditMultiLine = 1u << 8;
/// Enter breaks the line in a multi-line edit instead of pressing the
/// default button.
constexpr unsigned kEditWantReturn = 1u << 9;
/// Single-line: scrolls sideways while typing. Multi-line: no word wrap.
constexpr unsigned kEditAutoHScroll = 1u << 10;
constexpr unsigned kEditAutoVScroll = 1u << 11;
constexpr unsigned kEditRight = 1u << 12;
constexpr unsigned kButtonDefault = 1u << 13;
/// List box: the scroll bar stays, disabled, while it is not needed.
constexpr unsigned kListDisableNoScroll = 1u << 14;
/// List box: a '\t' in a line moves on to the next tab stop
/// (CListBox::SetTabStops).
constexpr unsigned kListUseTabStops = 1u << 15;

// Dialog styles.
constexpr unsigned kDlgModalFrame = 1u << 0;
constexpr unsigned kDlgCaption = 1u << 1;
/// Close box and system menu.
constexpr unsigned kDlgSysMenu = 1u << 2;
/// A window of its own on the task bar rather than one owned by another.
constexpr unsigned kDlgAppWindow = 1u << 3;

struct SControlRow {
    int nID;
    ECtlKind kind;
    const char* text;
    int x, y, cx, cy;
    unsigned style;
};

/// One row of a window's accelerator table: a key pressed alone that gives
/// a command.
struct SAccelerator {
    WPARAM nVirtualKey;
    UINT nCommand;
};

struct SDialogTemplate {
    int nID;
    const char* caption;
    const char* font;
    int nPointSize;
    int cx, cy;
    unsigned style;
    std::span<const SControlRow> rows;
};
