#pragma once
// The server's about box, opened from the window's system menu.
#include "platform/ui/Dialog.h"
#include "resources/ServerDialogs.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CDialog* pParent = nullptr) : CDialog(kServerAboutDlg, pParent) {}
};
