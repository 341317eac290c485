#pragma once
// The window's limits on connections that have not logged in, read from
// the program's per-user settings (on Linux ~/.config/Kovalt/Kovalt.conf,
// on Windows HKEY_CURRENT_USER\Software\Kovalt), section "Limits":
// "MaxWaitingPerAddress" (1-10) and "LoginWaitSeconds" (1-86400). A value
// missing or out of range keeps its default.
#include "server/core/LoginLimits.h"

class CUserSettings;

SLoginLimits ReadLoginLimits(const CUserSettings& settings);
