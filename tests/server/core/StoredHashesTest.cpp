// A "DATE.ini" written by the server when it hashed with libargon2
// (data/DATE.ini): every later hasher must let its users in, and only them.
#include "protocol/Cp932.h"
#include "server/core/AccountStore.h"

#include "TempFolder.h"
#include "TestStore.h"

#include <gtest/gtest.h>

namespace {

struct LoginCase {
    std::string id;
    std::string password;
    bool bPasses;
};

TEST(StoredHashes, AccountsHashedByLibargon2LogInWithTheirPasswordsOnly)
{
    CTempFolder folder;
    std::filesystem::copy_file(std::filesystem::path(LANCHAT_TEST_DATA) / "DATE.ini", folder.File("DATE.ini"));
    CAccountStore store(folder.Path());
    StartUp(store);
    const LoginCase cases[] = {
        {"alice", "hunter2pW", false},
        {"alice", "hunter2pw", true},
        {SJ("やまだ"), SJ("パスワード高崎～"), false},
        {SJ("やまだ"), SJ("パスワード髙﨑～"), true},
        {"bob", "hunter2pw", false},
        {"bob", "Tr0ub4dor&3", true},
    };
    for (const auto& c : cases) {
        const auto found = store.LookUpUser(c.id);
        ASSERT_NE(found.result, CAccountStore::ELookUpResult::NotRegistered) << c.id << " " << c.password;
        EXPECT_EQ(CheckPassword(store, found.nAccount, c.password), c.bPasses) << c.id << " " << c.password;
    }
}

} // namespace
