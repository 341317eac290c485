#include "server/core/CryptoLibrary.h"

#include "platform/system/SysRandom.h"

#include <gcrypt.h>

#include <cstdarg>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

// The library's notes are for its own developers, not for the server's
// console log. Warnings and errors still reach standard error.
void OnLibraryLog(void*, int nLevel, const char* pszFormat, va_list args)
{
    if (nLevel == GCRY_LOG_INFO || nLevel == GCRY_LOG_DEBUG)
        return;
    std::vfprintf(stderr, pszFormat, args);
}

bool Initialise()
{
    gcry_set_log_handler(&OnLibraryLog, nullptr);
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
    std::string bytes(nBytes, '\0');
    if (int nError = sysrandom::Fill(bytes.data(), bytes.size()))
        throw std::runtime_error("no random bytes from the system: error " + std::to_string(nError));
    return bytes;
}
