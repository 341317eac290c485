#include "KillSwitch.h"

#include "KovaltProcess.h"

#include <thread>

namespace {

// Longer than a pause and a registration's hashes with every slot taken.
constexpr std::chrono::seconds kRewriteDeadline{8};

} // namespace

void CKillSwitch::Arm() { m_watch.Drain(); }

void CKillSwitch::Fire(const SKillMoment& moment, Clock::time_point from)
{
    if (moment.nthRewrite == 0) {
        std::this_thread::sleep_until(from + moment.offset);
    } else if (m_watch.WaitForCreated(moment.nthRewrite, from + kRewriteDeadline)) {
        std::this_thread::sleep_for(moment.offset);
    } else {
        ++m_nMissed;
    }
    KillNow();
}

void CKillSwitch::KillNow() { m_server.Kill(); }
