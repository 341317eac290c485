#pragma once
// A registration whose password check lasts most of a second at the real
// hash cost, for tests that stop the server in the middle of it: twenty
// stored accounts, each hash compared with the new password.
#include "server/core/PasswordHasher.h"
#include "server/core/ProfileFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// DATE.ini with accounts u0 to u19 and slot 20 free.
inline std::string TwentyStoredAccounts()
{
    std::string ini = "[ID]\r\n";
    std::string pass = "[PASS]\r\n";
    const CPasswordHasher hasher;
    for (int k = 0; k < 20; ++k) {
        ini += std::to_string(k) + "=u" + std::to_string(k) + "\r\n";
        pass += std::to_string(k) + "=" + hasher.Hash("p" + std::to_string(k)) + "\r\n";
    }
    return ini + "20=\r\n" + pass + "20=\r\n";
}

// After the stop: "newcomer" stored whole in slot 20 or not at all, the
// others kept.
inline void ExpectNewcomerWholeOrAbsent(const std::filesystem::path& ini)
{
    CProfileFile db(ini);
    const std::string id = db.Read("ID", "20");
    const auto hash = db.ReadWhole("PASS", "20");
    ASSERT_TRUE(hash);
    EXPECT_TRUE(id.empty() ? hash->empty() : id == "newcomer" && CPasswordHasher::IsHash(*hash));
    EXPECT_EQ(db.Read("ID", "19"), "u19");
}
