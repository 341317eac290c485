/*
 * Delivers SIGINT and SIGTERM through a descriptor an event loop can watch. Block has to run
 * before other threads start, since they inherit its mask; an unblocked signal would take its
 * default action and end the process instead of waiting for Drain.
 */
#include "platform/net/posix/StopSignals.h"

#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <system_error>
#include <unistd.h>

namespace {

sigset_t WatchedSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

int OpenSignalFd()
{
    const sigset_t set = WatchedSignals();
    const int fd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "signalfd");
    return fd;
}

} // namespace

void CStopSignals::Block()
{
    const sigset_t set = WatchedSignals();
    // pthread_sigmask returns its error and leaves errno alone.
    if (const int nError = pthread_sigmask(SIG_BLOCK, &set, nullptr))
        throw std::system_error(nError, std::generic_category(), "pthread_sigmask");
}

CStopSignals::CStopSignals() : m_fd(OpenSignalFd()) {}

CStopSignals::~CStopSignals() { ::close(m_fd); }

bool CStopSignals::Drain()
{
    signalfd_siginfo info;
    bool bSignalled = false;
    // The descriptor is non-blocking, so the read fails and ends the loop once nothing is pending.
    while (::read(m_fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
        bSignalled = true;
    return bSignalled;
}
