/*
 * Keeps one key text per server in the user's settings and rebuilds from it the two forms of a
 * SKeyPrint, hex to store and digits to show. The encryption switches are read from the same
 * settings.
 */
#include "client/app/ServerKeys.h"

#include "platform/net/UserSettings.h"
#include "platform/tls/Fingerprint.h"

namespace {

const char kProgram[] = "Mirelt";
const char kKeys[] = "serverKeys";
const char kEncryption[] = "encryption";

} // namespace

std::optional<client::SKeyPrint> CServerKeys::Read(const std::string& strKey) const
{
    std::string strKept = CUserSettings(kProgram).GetProfileString(kKeys, strKey);
    if (strKept.empty())
        return std::nullopt;
    const std::optional<CFingerprint> fingerprint = CFingerprint::FromHex(strKept);
    return fingerprint ? KeyPrintOf(*fingerprint) : client::SKeyPrint{strKept, strKept};
}

void CServerKeys::Remember(const std::string& strKey, const client::SKeyPrint& key)
{
    // Only the hex is stored; Read derives the digits from it again.
    CUserSettings(kProgram).WriteProfileString(kKeys, strKey, key.strKept);
}

void CServerKeys::Forget(const std::string& strKey) { CUserSettings(kProgram).WriteProfileString(kKeys, strKey, {}); }

SEncryptionOptions ReadEncryptionSettings()
{
    const CUserSettings settings(kProgram);
    // A missing entry reads as 0, so both options are off by default, and any other number
    // switches one on.
    return {settings.GetProfileInt(kEncryption, "refusePlain", 0) != 0,
            settings.GetProfileInt(kEncryption, "noTls", 0) != 0};
}

client::SKeyPrint KeyPrintOf(const CFingerprint& fingerprint) { return {fingerprint.Hex(), fingerprint.Digits()}; }
