/*
 * Lists the two dialog templates the server's resource header provides.
 */
#include "ProgramTemplates.h"
#include "resources/ServerDialogs.h"

std::vector<const SDialogTemplate*> ServerTemplates() { return {&kServerDlg, &kServerAboutDlg}; }
