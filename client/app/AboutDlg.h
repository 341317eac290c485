#pragma once
#include "resources/ClientDialogs.h"
#include "platform/ui/Dialog.h"

// The about box, opened from the system menu.
class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CDialog* pParent = nullptr) : CDialog(kClientAboutDlg, pParent) {}
};
