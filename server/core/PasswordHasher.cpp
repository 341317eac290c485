/*
 * Makes salted Argon2id strings from passwords and checks passwords against stored values. Hash
 * uses the cost given to the constructor, while Verify is static and takes salt, cost and length
 * from the stored string. Hashes made under one cost therefore still verify after the configured
 * cost changes.
 */
#include "server/core/PasswordHasher.h"

#include "server/core/Argon2id.h"
#include "server/core/ConstantTime.h"
#include "server/core/CryptoLibrary.h"
#include "server/core/PhcString.h"

#include <stdexcept>

namespace {

constexpr std::string_view kMarker = "$argon2id$";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

} // namespace

CPasswordHasher::CPasswordHasher(SHashCost cost) : m_cost(cost) {}

std::string CPasswordHasher::Hash(std::string_view password) const
{
    SPhcString phc{m_cost, CCryptoLibrary::RandomBytes(kSaltBytes), {}};
    auto hash = Argon2id({password, phc.salt}, m_cost, kHashBytes);
    if (!hash)
        throw std::runtime_error("Argon2id cannot hash with this cost");
    phc.hash = std::move(*hash);
    return phc.Encode();
}

bool CPasswordHasher::Verify(std::string_view password, const std::string& stored)
{
    // An empty password is never right, also against a value cleared by hand:
    // a follow-up that has not arrived reads as empty.
    if (password.empty())
        return false;
    if (!IsHash(stored))
        return password == stored;
    auto phc = SPhcString::Parse(stored);
    // A value with the marker that does not parse, such as one starting "$argon2id$v=16$", fails
    // here instead of being compared as typed text.
    if (!phc)
        return false;
    auto hash = Argon2id({password, phc->salt}, phc->cost, phc->hash.size());
    return hash && ConstantTimeEqual(*hash, phc->hash);
}

bool CPasswordHasher::IsHash(std::string_view stored) { return stored.starts_with(kMarker); }
