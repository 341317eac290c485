#pragma once
#include <optional>
#include <string>

// The fingerprints remembered for the servers Mirelt reached encrypted, in
// the user's settings beside the last server (section "serverKeys", one
// entry per client::PinKey). Fingerprints are kept in their text form.
class CServerKeys {
public:
    std::optional<std::string> Read(const std::string& strKey) const;
    void Remember(const std::string& strKey, const std::string& strFingerprint);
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
