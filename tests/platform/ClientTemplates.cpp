#include "resources/ClientDialogs.h"
#include "resources/OmakeEditDialog.h"
#include "ProgramTemplates.h"

std::vector<const DialogTemplate*> ClientTemplates()
{
    return {&kClientDlg, &kClientAboutDlg, &kEntryDlg, &kLoginDlg, &kOmakeEditDlg};
}
