/*
 * Derives a tag through libgcrypt's open, compute and final calls, with one error value carried
 * through all three: the first failure skips the rest and becomes an empty result. The handle's
 * owner closes it on every return.
 */
#include "server/core/Argon2id.h"

#include "server/core/CryptoLibrary.h"

#include <gcrypt.h>

namespace {

// Closes the handle however the derivation ends.
class CKdfHandle {
public:
    CKdfHandle() = default;
    ~CKdfHandle()
    {
        if (m_hd)
            gcry_kdf_close(m_hd);
    }
    CKdfHandle(const CKdfHandle&) = delete;
    CKdfHandle& operator=(const CKdfHandle&) = delete;

    gcry_kdf_hd_t* Out() { return &m_hd; }
    gcry_kdf_hd_t Get() const { return m_hd; }

private:
    gcry_kdf_hd_t m_hd = nullptr;
};

} // namespace

std::optional<std::string> Argon2id(const CArgon2idInput& input, const SHashCost& cost,
                                    std::size_t nTagBytes)
{
    CCryptoLibrary::EnsureReady();
    // libgcrypt reads these by position: tag length, passes, memory in KiB, lanes. The default
    // cost and a 32-byte tag give {32, 2, 19456, 1}.
    const unsigned long params[] = {static_cast<unsigned long>(nTagBytes), cost.nPasses, cost.nMemoryKiB, cost.nLanes};
    CKdfHandle hd;
    gcry_error_t err = gcry_kdf_open(hd.Out(), GCRY_KDF_ARGON2, GCRY_KDF_ARGON2ID, params, 4,
                                     input.password.data(), input.password.size(),
                                     input.salt.data(), input.salt.size(),
                                     input.secret.data(), input.secret.size(),
                                     input.associated.data(), input.associated.size());
    // Without thread operations the lanes are computed one after another on the calling thread.
    if (err == 0)
        err = gcry_kdf_compute(hd.Get(), nullptr);
    std::string tag(nTagBytes, '\0');
    if (err == 0)
        err = gcry_kdf_final(hd.Get(), tag.size(), tag.data());
    if (err != 0)
        return std::nullopt;
    return tag;
}
