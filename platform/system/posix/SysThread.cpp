#include "platform/system/SysThread.h"

#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

namespace systhread {

namespace {

// Linux gives each thread its own nice value; 10 is halfway to the lowest.
constexpr int kLowerNice = 10;

} // namespace

int LowerPriority()
{
    return ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kLowerNice) == 0 ? 0 : errno;
}

} // namespace systhread
