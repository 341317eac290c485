#pragma once
#include "platform/ui/Dialog.h"
#include "resources/ClientDialogs.h"

// The about box, opened from the system menu.
class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CDialog* pParent = nullptr) : CDialog(kClientAboutDlg, pParent) {}
};
