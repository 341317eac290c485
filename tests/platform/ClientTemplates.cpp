#include "ClientDialogs.h"
#include "OmakeEditDialog.h"
#include "ProgramTemplates.h"

std::vector<const DialogTemplate*> ClientTemplates()
{
    return {&kClientDlg, &kClientAboutDlg, &kEntryDlg, &kLoginDlg, &kOmakeEditDlg};
}
