/*
 * Reads the two login limits, starting from the defaults and replacing each one only by a value
 * that passes its own range check, so one bad entry leaves the other in force.
 */
#include "server/app/LoginSettings.h"

#include "platform/net/UserSettings.h"

namespace {

const char* const kSection = "Limits";

} // namespace

SLoginLimits ReadLoginLimits(const CUserSettings& settings)
{
    SLoginLimits limits;
    const int nWaiting = settings.GetProfileInt(kSection, "MaxWaitingPerAddress", limits.nMaxWaitingPerAddress);
    if (SLoginLimits::IsValidMaxWaiting(nWaiting))
        limits.nMaxWaitingPerAddress = nWaiting;
    // The setting is a plain number of seconds, so the default is passed as its count.
    const auto nDefaultWait = static_cast<int>(limits.loginWait.count());
    const int nSeconds = settings.GetProfileInt(kSection, "LoginWaitSeconds", nDefaultWait);
    if (SLoginLimits::IsValidLoginWait(nSeconds))
        limits.loginWait = std::chrono::seconds(nSeconds);
    return limits;
}
