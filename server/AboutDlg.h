#pragma once
// The server's about box, opened from the window's system menu.
#include "Dialog.h"
#include "ServerDialogs.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CDialog* pParent = nullptr) : CDialog(kServerAboutDlg, pParent) {}
};
