#pragma once
#include "ClientDialogs.h"
#include "Dialog.h"

// The about box, opened from the system menu.
class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CDialog* pParent = nullptr) : CDialog(kClientAboutDlg, pParent) {}
};
