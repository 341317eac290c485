#include "platform/system/SysThread.h"

#include <windows.h>

namespace systhread {

// BELOW_NORMAL, one step down, as the POSIX build's nice 10 is halfway:
// the work still gets the processor whenever the event loop waits, while
// THREAD_PRIORITY_LOWEST could starve it behind other programs' normal
// threads on a busy machine.
int LowerPriority()
{
    return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL) ? 0 : static_cast<int>(GetLastError());
}

} // namespace systhread
