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

    // Bytes from the system's strong random source, for salts. Not the
    // library's generator: on Windows it gathers entropy by listing every
    // handle of the system, a call that Wine 8's server crashes on when a
    // program has just started beside it.
    static std::string RandomBytes(std::size_t nBytes);
};
