/*
 * Keeps one address and port in the user's settings and gives them back only as a usable pair.
 */
#include "client/app/LastServer.h"

#include "platform/net/UserSettings.h"

namespace {

// Per user, in the desktop's place for settings: $XDG_CONFIG_HOME/Mirelt/Mirelt.conf.
const char kProgram[] = "Mirelt";
const char kSection[] = "lastServer";
// The largest number a 16-bit port can hold.
constexpr int kHighestPort = 65535;

} // namespace

std::optional<SServerAddress> CLastServer::Read() const
{
    const CUserSettings settings(kProgram);
    const int nPort = settings.GetProfileInt(kSection, "port", 0);
    std::string strAddress = settings.GetProfileString(kSection, "address");
    // A missing port reads as 0 and is turned down here, as is one edited to 70000; a good port
    // without an address does not count either.
    if (nPort < 1 || nPort > kHighestPort || strAddress.empty())
        return std::nullopt;
    return SServerAddress{std::move(strAddress), nPort};
}

void CLastServer::Remember(const SServerAddress& server)
{
    CUserSettings settings(kProgram);
    settings.WriteProfileString(kSection, "address", server.strAddress);
    settings.WriteProfileInt(kSection, "port", server.nPort);
}
