#include "server/core/PasswordHasher.h"

#include <argon2.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <sys/random.h>
#include <system_error>

namespace {

constexpr std::string_view kMarker = "$argon2id$";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

std::array<unsigned char, kSaltBytes> RandomSalt()
{
    std::array<unsigned char, kSaltBytes> salt{};
    std::size_t filled = 0;
    while (filled < salt.size()) {
        ssize_t n = ::getrandom(salt.data() + filled, salt.size() - filled, 0);
        if (n < 0 && errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "getrandom");
        if (n > 0)
            filled += static_cast<std::size_t>(n);
    }
    return salt;
}

} // namespace

CPasswordHasher::CPasswordHasher(CHashCost cost) : m_cost(cost) {}

std::string CPasswordHasher::Hash(std::string_view password) const
{
    auto salt = RandomSalt();
    std::string encoded(argon2_encodedlen(m_cost.nPasses, m_cost.nMemoryKiB, m_cost.nLanes,
                                          kSaltBytes, kHashBytes, Argon2_id),
                        '\0');
    int rc = argon2id_hash_encoded(m_cost.nPasses, m_cost.nMemoryKiB, m_cost.nLanes,
                                   password.data(), password.size(), salt.data(), salt.size(),
                                   kHashBytes, encoded.data(), encoded.size());
    if (rc != ARGON2_OK)
        throw std::runtime_error(argon2_error_message(rc));
    encoded.resize(encoded.find('\0'));
    return encoded;
}

bool CPasswordHasher::Verify(std::string_view password, const std::string& stored)
{
    // An empty password is never right, also against a value cleared by hand:
    // a follow-up that has not arrived reads as empty.
    if (password.empty())
        return false;
    if (!IsHash(stored))
        return password == stored;
    // libargon2 compares the recomputed hash in constant time.
    return argon2id_verify(stored.c_str(), password.data(), password.size()) == ARGON2_OK;
}

bool CPasswordHasher::IsHash(std::string_view stored) { return stored.starts_with(kMarker); }
