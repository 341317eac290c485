#pragma once
#include "client/core/ServerTrust.h"

#include <optional>
#include <string>

class CFingerprint;

// The keys remembered for the servers Mirelt reached encrypted, in the
// user's settings beside the last server (section "serverKeys", one entry
// per client::PinKey): each fingerprint's whole hash in hex, shown in its
// groups of digits.
class CServerKeys {
public:
    // A kept text that is no fingerprint (edited by hand) is shown as it is,
    // and matches no key.
    std::optional<client::SKeyPrint> Read(const std::string& strKey) const;
    void Remember(const std::string& strKey, const client::SKeyPrint& key);
    // The settings keep an emptied entry, which reads as none.
    void Forget(const std::string& strKey);
};

// The two options, as the command line or the user's settings give them
// (section "encryption", entries "refusePlain" and "noTls", 1 for on; read
// at each connect).
struct SEncryptionOptions {
    bool bRefusePlain = false;
    bool bNoTls = false;
};
SEncryptionOptions ReadEncryptionSettings();

// A server's fingerprint in the forms the settings and the user see.
client::SKeyPrint KeyPrintOf(const CFingerprint& fingerprint);
