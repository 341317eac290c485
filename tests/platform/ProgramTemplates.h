#pragma once
// Every dialog template of the two programs. Each program's resource header
// is read in a file of its own: both name their about item and icon alike.
#include "platform/ui/DialogTemplate.h"

#include <vector>

std::vector<const SDialogTemplate*> ServerTemplates();
std::vector<const SDialogTemplate*> ClientTemplates();
