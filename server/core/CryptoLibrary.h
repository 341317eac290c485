#pragma once
// libgcrypt, which wants one initialisation before its first use, whichever
// thread comes first.
#include <cstddef>
#include <string>

class CCryptoLibrary {
public:
    // Idempotent and thread-safe; throws when the library is older than the
    // one the program was built against.
    static void EnsureReady();

    // Bytes from the library's strong random generator, for salts.
    static std::string RandomBytes(std::size_t nBytes);
};
