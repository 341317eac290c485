#pragma once
// An Argon2id hash in the PHC string form libargon2 writes:
// "$argon2id$v=19$m=<KiB>,t=<passes>,p=<lanes>$<salt>$<hash>", salt and
// hash in standard base64 without padding.
#include "server/core/HashCost.h"

#include <optional>
#include <string>
#include <string_view>

struct SPhcString {
    SHashCost cost;
    std::string salt;
    std::string hash;

    std::string Encode() const;

    // Nothing unless text is such a string of version 19 with a cost and
    // lengths Argon2 allows (salt of 8 bytes or more, hash of 4 or more).
    static std::optional<SPhcString> Parse(std::string_view text);
};
