#pragma once
// What the server window takes from the program's per-user settings (on
// Linux ~/.config/Kovalt/Kovalt.conf, on Windows the registry key
// HKEY_CURRENT_USER\Software\Kovalt), as the headless server takes it from
// its command line:
//  - section "Limits": "MaxWaitingPerAddress" (1-10) and "LoginWaitSeconds"
//    (1-86400), the limits on connections that have not logged in; a value
//    missing or out of range keeps its default;
//  - section "Encryption": "Required" 1 closes every client that does not
//    speak TLS, after its greeting; anything else leaves them served.
#include "server/core/LoginLimits.h"

class CUserSettings;

struct SWindowSettings {
    SLoginLimits limits{};
    bool bRequireEncryption = false;
};

SWindowSettings ReadWindowSettings(const CUserSettings& settings);
