// A private file's access list, read back from the system: it lets in the
// user, and nobody but the system besides. (Windows keeps the one entry
// made for the user; Wine derives a list from the file's mode, with an entry
// for the system, and one for everyone when others may read it.)
#include "platform/system/SysFile.h"

#include "TempFolder.h"

#include <windows.h>

#include <aclapi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The SID of the user this process runs as, in a buffer of its own.
std::string UserSid()
{
    HANDLE token = nullptr;
    EXPECT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    DWORD nSize = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &nSize);
    std::string buffer(nSize, '\0');
    EXPECT_TRUE(GetTokenInformation(token, TokenUser, buffer.data(), nSize, &nSize));
    CloseHandle(token);
    const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    return std::string(static_cast<const char*>(sid), GetLengthSid(sid));
}

TEST(SysFile, APrivateFileLetsItsUserAloneIn)
{
    CTempFolder folder;
    const std::filesystem::path path = folder.File("kovalt.key");
    ASSERT_EQ(sysfile::ReplacePrivateFile(path, "secret"), 0);
    EXPECT_EQ(folder.Bytes("kovalt.key"), "secret");

    PACL pDacl = nullptr;
    PSECURITY_DESCRIPTOR pDescriptor = nullptr;
    ASSERT_EQ(GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                    &pDacl, nullptr, &pDescriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    ASSERT_NE(pDacl, nullptr);
    std::vector<std::string> sids;
    for (DWORD k = 0; k < pDacl->AceCount; ++k) {
        void* pAce = nullptr;
        ASSERT_TRUE(GetAce(pDacl, k, &pAce));
        const auto* pAllowed = static_cast<const ACCESS_ALLOWED_ACE*>(pAce);
        if (pAllowed->Header.AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        const PSID sid = const_cast<DWORD*>(&pAllowed->SidStart);
        sids.emplace_back(static_cast<const char*>(sid), GetLengthSid(sid));
    }
    EXPECT_NE(std::find(sids.begin(), sids.end(), UserSid()), sids.end());
    for (const std::string& sid : sids)
        EXPECT_TRUE(sid == UserSid() || IsWellKnownSid(const_cast<char*>(sid.data()), WinLocalSystemSid))
            << "another is let in";
    LocalFree(pDescriptor);
}

} // namespace
