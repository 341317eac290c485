/*
 * Lists the client program's six dialog templates, as pointers to the shared objects.
 */
#include "ProgramTemplates.h"
#include "resources/ClientDialogs.h"
#include "resources/OmakeEditDialog.h"

std::vector<const SDialogTemplate*> ClientTemplates()
{
    return {&kClientDlg, &kClientAboutDlg, &kEntryDlg, &kLoginDlg, &kOmakeEditDlg, &kFindServerDlg};
}
