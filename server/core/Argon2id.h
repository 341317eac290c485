#pragma once
// Argon2id (RFC 9106, version 0x13) on libgcrypt, the one crypto library of
// every build.
#include "server/core/HashCost.h"

#include <optional>
#include <string>
#include <string_view>

struct CArgon2idInput {
    std::string_view password;
    std::string_view salt;
    // Optional: a secret key and associated data, both empty for passwords.
    std::string_view secret = {};
    std::string_view associated = {};
};

// The tag of nTagBytes bytes, or nothing when libgcrypt refuses the input or
// cannot get the memory.
std::optional<std::string> Argon2id(const CArgon2idInput& input, const SHashCost& cost,
                                    std::size_t nTagBytes);
