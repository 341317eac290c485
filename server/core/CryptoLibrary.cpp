#include "server/core/CryptoLibrary.h"

#include <gcrypt.h>

#include <stdexcept>

namespace {

bool Initialise()
{
    if (!gcry_check_version(GCRYPT_VERSION))
        throw std::runtime_error("libgcrypt is older than " GCRYPT_VERSION);
    // Secure memory guards long-lived keys; a password lives for one check.
    gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
    gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    return true;
}

} // namespace

void CCryptoLibrary::EnsureReady()
{
    // A function's static is initialised once, the other threads waiting.
    static const bool bReady = Initialise();
    static_cast<void>(bReady);
}

std::string CCryptoLibrary::RandomBytes(std::size_t nBytes)
{
    EnsureReady();
    std::string bytes(nBytes, '\0');
    gcry_randomize(bytes.data(), bytes.size(), GCRY_STRONG_RANDOM);
    return bytes;
}
