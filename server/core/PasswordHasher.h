#pragma once
// One-way password storage: Argon2id in the PHC string form
// "$argon2id$v=19$m=...,t=...,p=...$salt$hash".
#include "server/core/HashCost.h"

#include <string>
#include <string_view>

class CPasswordHasher {
public:
    explicit CPasswordHasher(SHashCost cost = {});

    // A new salted hash with a fresh 16-byte random salt.
    std::string Hash(std::string_view password) const;

    // True when password matches the stored value: a hash is recomputed with
    // its own salt and cost and compared in constant time; a value without
    // the "$argon2id$" marker is a password as typed, compared byte for byte.
    static bool Verify(std::string_view password, const std::string& stored);

    static bool IsHash(std::string_view stored);

private:
    SHashCost m_cost;
};
