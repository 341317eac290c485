#include "ProgramTemplates.h"
#include "resources/ServerDialogs.h"

std::vector<const DialogTemplate*> ServerTemplates() { return {&kServerDlg, &kServerAboutDlg}; }
