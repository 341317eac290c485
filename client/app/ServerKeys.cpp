#include "client/app/ServerKeys.h"

#include "platform/net/UserSettings.h"

namespace {

const char kProgram[] = "Mirelt";
const char kKeys[] = "serverKeys";
const char kEncryption[] = "encryption";

} // namespace

std::optional<std::string> CServerKeys::Read(const std::string& strKey) const
{
    std::string strFingerprint = CUserSettings(kProgram).GetProfileString(kKeys, strKey);
    if (strFingerprint.empty())
        return std::nullopt;
    return strFingerprint;
}

void CServerKeys::Remember(const std::string& strKey, const std::string& strFingerprint)
{
    CUserSettings(kProgram).WriteProfileString(kKeys, strKey, strFingerprint);
}

void CServerKeys::Forget(const std::string& strKey) { CUserSettings(kProgram).WriteProfileString(kKeys, strKey, {}); }

SEncryptionOptions ReadEncryptionSettings()
{
    const CUserSettings settings(kProgram);
    return {settings.GetProfileInt(kEncryption, "refusePlain", 0) != 0,
            settings.GetProfileInt(kEncryption, "noTls", 0) != 0};
}
