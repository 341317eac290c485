#pragma once
// libgcrypt wants one initialisation before its first use, whichever thread
// comes first.
class CCryptoLibrary {
public:
    // Idempotent and thread-safe; throws when the library is older than the
    // one the program was built against.
    static void EnsureReady();
};
