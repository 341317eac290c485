#include "server/core/Argon2id.h"
#include "server/core/PasswordHasher.h"
#include "server/core/PhcString.h"

#include <gtest/gtest.h>

namespace {

std::string Hex(std::string_view bytes)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string s;
    for (unsigned char c : bytes)
        s += {kDigits[c >> 4], kDigits[c & 0xF]};
    return s;
}

// RFC 9106, 5.3: the Argon2id test vector, with a secret and associated data.
TEST(Argon2id, GivesTheRfc9106Tag)
{
    const std::string password(32, '\x01');
    const std::string salt(16, '\x02');
    const std::string secret(8, '\x03');
    const std::string associated(12, '\x04');
    auto tag = Argon2id({password, salt, secret, associated}, {32, 3, 4}, 32);
    ASSERT_TRUE(tag);
    EXPECT_EQ(Hex(*tag), "0d640df58d78766c08c037a34a8b53c9d01ef0452d75b65eb52520e96b01e659");
}

struct WrittenCase {
    std::string password;
    std::string stored;
};

// Strings that libargon2 wrote: the first is its own test vector, the others
// other costs, tag lengths and a password that is CP932, not UTF-8.
TEST(Argon2id, ReproducesWhatLibargon2Wrote)
{
    const WrittenCase cases[] = {
        {"password", "$argon2id$v=19$m=65536,t=2,p=1$c29tZXNhbHQ$CTFhFdXPJO1aFaMaO6Mm5c8y7cJHAph8ArZWb2GRPPc"},
        {"password", "$argon2id$v=19$m=8,t=1,p=1$c29tZXNhbHQ$8Tf44YakA6Z5zNBgblq13Nr+Q8FkCFWsjG4z6b1j7rM"},
        {"hunter2pw", "$argon2id$v=19$m=64,t=3,p=2$c2FsdHNhbHRzYWx0$QmZs7EaetFTM99ttlOvC0g"},
        {"\x83\x70\x83\x58\xE3\xB1",
         "$argon2id$v=19$m=19456,t=2,p=1$MDEyMzQ1Njc4OWFiY2RlZg$GKmuyjKWH4Di1yvRCQHy/ntnfjQqNxwV3QY/RvK2VxM"},
    };
    for (const auto& c : cases) {
        auto phc = SPhcString::Parse(c.stored);
        ASSERT_TRUE(phc) << c.stored;
        EXPECT_EQ(phc->Encode(), c.stored);
        EXPECT_EQ(Argon2id({c.password, phc->salt}, phc->cost, phc->hash.size()), phc->hash) << c.stored;
        EXPECT_TRUE(CPasswordHasher::Verify(c.password, c.stored)) << c.stored;
        EXPECT_FALSE(CPasswordHasher::Verify(c.password + "x", c.stored)) << c.stored;
    }
}

} // namespace
