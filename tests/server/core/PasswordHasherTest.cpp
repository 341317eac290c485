/*
 * Checks that a password verifies against the hash made from it and that near misses do not.
 * Hashes are made at the default cost and at a given one, and the cost is read back from the text
 * of the hash. Stored values that lack the hash marker are compared as plain text.
 */
#include "protocol/Cp932.h"
#include "server/core/PasswordHasher.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordHasher, DefaultCostHashVerifiesAndHidesThePassword)
{
    CPasswordHasher hasher;
    std::string hash = hasher.Hash("hunter2pw");
    EXPECT_TRUE(hash.starts_with("$argon2id$v=19$m=19456,t=2,p=1$")) << hash;
    EXPECT_EQ(hash.find("hunter2pw"), std::string::npos);
    EXPECT_TRUE(CPasswordHasher::Verify("hunter2pw", hash));
    EXPECT_FALSE(CPasswordHasher::Verify("hunter2pW", hash));
    EXPECT_FALSE(CPasswordHasher::Verify("", hash));
    // A fresh salt every time: equal passwords never show as equal hashes.
    EXPECT_NE(hasher.Hash("hunter2pw"), hash);
}

TEST(PasswordHasher, UsesTheCostItIsGiven)
{
    // The cost is given as memory in KiB, passes and lanes, and 8 KiB is the least Argon2 takes
    // for one lane.
    std::string hash = CPasswordHasher({8, 1, 1}).Hash(SJ("パス"));
    EXPECT_TRUE(hash.starts_with("$argon2id$v=19$m=8,t=1,p=1$")) << hash;
    EXPECT_TRUE(CPasswordHasher::Verify(SJ("パス"), hash));
}

struct PlainCase {
    std::string stored;
    std::string password;
    bool bMatches;
};

TEST(PasswordHasher, ValuesWithoutTheMarkerCompareByteForByte)
{
    // The marker includes the leading dollar sign: "argon2id$x" is still plain text, while
    // "$argon2id$broken" is taken for a hash and fails to parse, so even the same text does not
    // match it.
    const PlainCase cases[] = {
        {"Secret", "Secret", true},
        {"Secret", "secret", false},
        {"Secret", "Secret ", false},
        {"Secret", "Secre", false},
        {SJ("やまだ"), SJ("やまだ"), true},
        {"argon2id$x", "argon2id$x", true},
        {"$argon2id$broken", "$argon2id$broken", false},
        {"", "", false},  // a hand-cleared password must not let anyone in
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPasswordHasher::Verify(c.password, c.stored), c.bMatches) << c.stored;
}

} // namespace
