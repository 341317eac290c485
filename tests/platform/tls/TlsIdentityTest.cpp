#include "platform/tls/TlsIdentity.h"

#include "protocol/Cp932.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

using Perms = std::filesystem::perms;

TEST(TlsIdentity, IsMadeOnceForItsOwnerAloneAndKeptAfterwards)
{
    CTempFolder folder;
    const CTlsIdentity::SLoaded made = CTlsIdentity::LoadOrCreate(folder.Path());
    ASSERT_TRUE(made.pIdentity) << made.strError;
    EXPECT_TRUE(made.bCreated);
    EXPECT_EQ(folder.FileNames(), (std::set<std::string>{"kovalt.crt", "kovalt.key"}));
    EXPECT_EQ(folder.Bytes("kovalt.key").rfind("-----BEGIN PRIVATE KEY-----", 0), 0u);
#ifndef _WIN32
    for (const char* name : {"kovalt.key", "kovalt.crt"})
        EXPECT_EQ(std::filesystem::status(folder.File(name)).permissions(), Perms::owner_read | Perms::owner_write)
            << name;
#endif
    const std::string key = folder.Bytes("kovalt.key");
    const CTlsIdentity::SLoaded again = CTlsIdentity::LoadOrCreate(folder.Path());
    ASSERT_TRUE(again.pIdentity);
    EXPECT_FALSE(again.bCreated);
    EXPECT_EQ(again.pIdentity->Fingerprint(), made.pIdentity->Fingerprint());
    EXPECT_EQ(folder.Bytes("kovalt.key"), key);
}

// The certificate only carries the key: one that is lost, damaged or of
// another key is made again, and the fingerprint stays.
TEST(TlsIdentity, ACertificateThatIsNotTheKeysIsMadeAgain)
{
    CTempFolder folder, other;
    const CFingerprint fingerprint = CTlsIdentity::LoadOrCreate(folder.Path()).pIdentity->Fingerprint();
    ASSERT_TRUE(CTlsIdentity::LoadOrCreate(other.Path()).pIdentity);
    for (const std::string& certificate : {std::string(), std::string("garbage"), other.Bytes("kovalt.crt")}) {
        folder.Write("kovalt.crt", certificate);
        const CTlsIdentity::SLoaded loaded = CTlsIdentity::LoadOrCreate(folder.Path());
        ASSERT_TRUE(loaded.pIdentity) << loaded.strError;
        EXPECT_EQ(loaded.pIdentity->Fingerprint(), fingerprint);
        EXPECT_NE(folder.Bytes("kovalt.crt"), certificate);
    }
}

TEST(TlsIdentity, AKeyFileThatCannotBeUsedStopsAndStaysAsItIs)
{
    CTempFolder made;
    ASSERT_TRUE(CTlsIdentity::LoadOrCreate(made.Path()).pIdentity);
    const std::string key = made.Bytes("kovalt.key");
    // An RSA key is none the server makes.
    const std::string rsa = "-----BEGIN PRIVATE KEY-----\n"
                            "MIIBVAIBADANBgkqhkiG9w0BAQEFAASCAT4wggE6AgEAAkEAq7BFUpkGp3+LQmlQ\n"
                            "-----END PRIVATE KEY-----\n";
    for (const std::string& damaged : {std::string(), std::string("not a key"), key.substr(0, key.size() / 2),
                                       key.substr(0, 40) + "x" + key.substr(41), rsa}) {
        CTempFolder folder;
        folder.Write("kovalt.key", damaged);
        const CTlsIdentity::SLoaded loaded = CTlsIdentity::LoadOrCreate(folder.Path());
        EXPECT_FALSE(loaded.pIdentity) << damaged;
        EXPECT_NE(loaded.strError.find(SJ("」が壊れています。")), std::string::npos) << damaged;
        EXPECT_EQ(folder.Bytes("kovalt.key"), damaged);
        EXPECT_EQ(folder.FileNames(), std::set<std::string>{"kovalt.key"});
    }
    CTempFolder folder;
    std::filesystem::create_directory(folder.File("kovalt.key"));
    const CTlsIdentity::SLoaded loaded = CTlsIdentity::LoadOrCreate(folder.Path());
    EXPECT_FALSE(loaded.pIdentity);
    EXPECT_NE(loaded.strError.find(SJ("」を読めません。")), std::string::npos) << cp932::ToUtf8(loaded.strError);
}

} // namespace
