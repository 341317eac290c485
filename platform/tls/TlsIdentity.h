#pragma once
// The server's identity: an Ed25519 key and a self-signed certificate for
// it, kept in the server's folder and readable by its own user only. The key
// is made once, at the first start; a key file that cannot be read is never
// replaced, for every client that knows the server would then refuse it.
//
//   CTlsIdentity::SLoaded loaded = CTlsIdentity::LoadOrCreate(folder);
//   if (!loaded.pIdentity) { ... loaded.strError (CP932) ... stop ... }
//   loaded.pIdentity->Fingerprint().Digits();
#include "platform/tls/Fingerprint.h"

#include <filesystem>
#include <memory>
#include <string>

struct ssl_ctx_st;

class CTlsIdentity {
public:
    /// The files' names in the folder.
    static constexpr const char* kKeyFile = "kovalt.key";
    static constexpr const char* kCertificateFile = "kovalt.crt";

    struct SLoaded {
        std::unique_ptr<CTlsIdentity> pIdentity;  // null when it could not be had
        bool bCreated = false;                    // made now, there was no key file
        std::string strError;                     // why not, in Japanese (CP932)
    };

    /// Reads the key and certificate from folder, making both when there
    /// is no key file. A certificate that is missing, unreadable or not the
    /// key's is made again from the key: the fingerprint stays.
    static SLoaded LoadOrCreate(const std::filesystem::path& folder);

    ~CTlsIdentity();
    CTlsIdentity(const CTlsIdentity&) = delete;
    CTlsIdentity& operator=(const CTlsIdentity&) = delete;

    const CFingerprint& Fingerprint() const { return m_fingerprint; }

    /// OpenSSL's server context holding the key and certificate, TLS 1.3
    /// only; the server's sessions are made from it.
    ssl_ctx_st* Context() const { return m_pContext; }

private:
    CTlsIdentity(ssl_ctx_st* pContext, CFingerprint fingerprint);

    ssl_ctx_st* m_pContext;
    CFingerprint m_fingerprint;
};
