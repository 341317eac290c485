/*
 * Formats the current local time; localtime_r fills a local struct, so concurrent callers don't
 * collide.
 */
#include "server/host/LogTime.h"

#include <ctime>

std::string LogTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    return stamp;
}
