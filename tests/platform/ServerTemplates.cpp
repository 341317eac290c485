#include "ProgramTemplates.h"
#include "ServerDialogs.h"

std::vector<const DialogTemplate*> ServerTemplates() { return {&kServerDlg, &kServerAboutDlg}; }
