/*
 * Gathers the window's settings in one value: the login limits, each checked separately against
 * its range, and the encryption switch.
 */
#include "server/app/WindowSettings.h"

#include "platform/net/UserSettings.h"

namespace {

const char* const kLimits = "Limits";

SLoginLimits ReadLoginLimits(const CUserSettings& settings)
{
    SLoginLimits limits;
    const int nWaiting = settings.GetProfileInt(kLimits, "MaxWaitingPerAddress", limits.nMaxWaitingPerAddress);
    // A rejected number leaves the default already in limits, so the result is usable whatever the
    // settings hold.
    if (SLoginLimits::IsValidMaxWaiting(nWaiting))
        limits.nMaxWaitingPerAddress = nWaiting;
    const auto nDefaultWait = static_cast<int>(limits.loginWait.count());
    const int nSeconds = settings.GetProfileInt(kLimits, "LoginWaitSeconds", nDefaultWait);
    if (SLoginLimits::IsValidLoginWait(nSeconds))
        limits.loginWait = std::chrono::seconds(nSeconds);
    return limits;
}

} // namespace

SWindowSettings ReadWindowSettings(const CUserSettings& settings)
{
    // Exactly 1 turns the requirement on; a missing entry reads as 0, and 2 counts as off too.
    return {ReadLoginLimits(settings), settings.GetProfileInt("Encryption", "Required", 0) == 1};
}
