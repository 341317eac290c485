/*
 * Gives the dialog tests a template and a CDialog subclass that turns what happens to a dialog
 * into plain data a test can compare. Handlers mapped in the constructor append button commands to
 * a list, while the overrides count or list an event; cancelling and system commands are then
 * handed to the base. A test supplies onInit and onDestroy to run its own code at those moments.
 * Data exchange ties the edit, list box and value members to their rows.
 */
#pragma once
// A dialog with one control of every kind, recording what reaches it.
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"

#include <functional>
#include <string>
#include <vector>

enum : int {
    IDC_LINE = 1000,
    IDC_INPUT = 1001,   // multi-line, Enter presses the default button
    IDC_NOTES = 1002,   // multi-line with scroll bar, takes returns
    IDC_CONNECT = 1003,
    IDC_SEND = 1005,
    IDC_HIDDEN = 1006,
    IDC_LOG = 1004,
    IDC_PASSWORD = 1007,
    IDC_NAME = 1008,
    IDC_STYLE_A = 1010,
    IDC_STYLE_B = 1011,
    IDC_STYLE_C = 1012,
    IDC_OTHER_GROUP = 1013,
};

// The kCtlGroup flag starts a radio group that lasts until the next row with the flag.
// IDC_STYLE_A, B and C therefore belong together although a group box row stands between B and C,
// and IDC_OTHER_GROUP stands apart. Moving a row can change its group.
inline constexpr SControlRow kSampleRows[] = {
    {IDC_STATIC, ECtlKind::Static, "名前：", 5, 7, 18, 8, 0},
    {IDC_LINE, ECtlKind::Edit, "", 24, 7, 40, 14, kCtlTabStop | kCtlBorder | kEditAutoHScroll | kEditRight},
    {IDC_INPUT, ECtlKind::Edit, "", 9, 30, 100, 24, kCtlTabStop | kCtlBorder | kEditMultiLine | kEditAutoVScroll},
    {IDC_CONNECT, ECtlKind::PushButton, "接続", 150, 7, 46, 14, kCtlTabStop},
    {IDC_SEND, ECtlKind::PushButton, "送信", 150, 25, 46, 14, kCtlTabStop},
    {IDC_HIDDEN, ECtlKind::PushButton, "切断", 150, 43, 46, 14, kCtlTabStop | kCtlHidden | kCtlDisabled},
    {IDC_NOTES, ECtlKind::Edit, "", 9, 60, 100, 40, kCtlBorder | kEditMultiLine | kCtlVScroll | kEditWantReturn},
    {IDC_STYLE_A, ECtlKind::RadioButton, "オプション無し", 120, 62, 57, 10, kCtlGroup},
    {IDC_STYLE_B, ECtlKind::RadioButton, "じゃよ", 120, 74, 40, 10, 0},
    {IDC_STATIC, ECtlKind::GroupBox, "おまけ", 115, 52, 90, 50, 0},
    {IDC_STYLE_C, ECtlKind::RadioButton, "新潟弁", 120, 86, 40, 10, 0},
    {IDC_OTHER_GROUP, ECtlKind::RadioButton, "別の組", 5, 120, 40, 10, kCtlGroup},
    {IDC_LOG, ECtlKind::ListBox, "", 4, 104, 100, 14, kCtlBorder | kCtlVScroll | kListDisableNoScroll},
    {IDC_PASSWORD, ECtlKind::Edit, "", 110, 104, 50, 14, kCtlTabStop | kCtlBorder | kEditPassword},
    {IDC_NAME, ECtlKind::Edit, "", 165, 104, 40, 14, kCtlBorder | kEditReadOnly},
};

// The rows reach 205 across (115 + 90) and 130 down (120 + 10), so they fit into 211 by 133.
inline constexpr SDialogTemplate kSampleDlg{900, "見本ダイアログ", "IPAPGothic", 9, 211, 133,
                                           kDlgModalFrame | kDlgCaption | kDlgSysMenu, kSampleRows};

class CSampleDlg : public CDialog {
public:
    explicit CSampleDlg(CDialog* pParent = nullptr) : CDialog(kSampleDlg, pParent)
    {
        // The lambda copies nID because the loop variable is gone by the time a command arrives.
        // IDC_OTHER_GROUP is left out, so clicking it adds nothing to commands.
        for (int nID : {IDC_CONNECT, IDC_SEND, IDC_HIDDEN, IDC_STYLE_A, IDC_STYLE_B, IDC_STYLE_C})
            MapCommand(nID, [this, nID] { commands.push_back(nID); });
    }

    std::vector<int> commands;
    std::vector<UINT> sysCommands;
    // Both hooks may stay empty; they are tested before the call.
    std::function<void(CSampleDlg&)> onInit;
    std::function<void(CSampleDlg&)> onDestroy;
    int nCancels = 0;
    int nDestroys = 0;
    CEdit m_editInput, m_editNotes;
    CListBox m_listLog;
    std::string m_strName = "NONE";
    int m_nPort = 3000;

    using CDialog::MapCommand;
    using CDialog::MapNotify;
    using CDialog::SwallowKey;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_INPUT, m_editInput);
        DDX_Control(pDX, IDC_NOTES, m_editNotes);
        DDX_Control(pDX, IDC_LOG, m_listLog);
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDX_Text(pDX, IDC_LINE, m_nPort);
    }
    bool OnInitDialog() override
    {
        // The base initialises first, so what onInit sets afterwards is not overwritten by it.
        CDialog::OnInitDialog();
        if (onInit)
            onInit(*this);
        return true;
    }
    void OnCancel() override
    {
        // Counted before the base call, so the count is already up if the base ends the dialog.
        ++nCancels;
        CDialog::OnCancel();
    }
    void OnDestroy() override
    {
        // onDestroy sees a count that includes the current call.
        ++nDestroys;
        if (onDestroy)
            onDestroy(*this);
    }
    void OnSysCommand(UINT nID, LPARAM lParam) override
    {
        sysCommands.push_back(nID);
        CDialog::OnSysCommand(nID, lParam);
    }
};
