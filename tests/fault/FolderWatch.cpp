/*
 * Counts files created in a folder through a non-blocking inotify descriptor. Events queue up in
 * the kernel between calls, so a caller drains old ones before the action it wants to time.
 */
#include "FolderWatch.h"

#include <poll.h>
#include <stdexcept>
#include <sys/inotify.h>
#include <unistd.h>

CFolderWatch::CFolderWatch(const std::filesystem::path& folder)
    : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_fd < 0 || ::inotify_add_watch(m_fd, folder.c_str(), IN_CREATE) < 0)
        throw std::runtime_error("cannot watch " + folder.string());
}

CFolderWatch::~CFolderWatch() { ::close(m_fd); }

void CFolderWatch::Drain()
{
    ReadEvents();
    m_nCreated = 0;
}

bool CFolderWatch::WaitForCreated(int nCount, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        // Events are read before the clock is checked, so files already created count even when
        // the deadline has passed.
        m_nCreated += ReadEvents();
        if (m_nCreated >= nCount)
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        // The result of poll is not needed: after an event, a timeout or a signal the loop reads
        // and checks again.
        pollfd pfd{m_fd, POLLIN, 0};
        ::poll(&pfd, 1, static_cast<int>(left.count()));
    }
}

int CFolderWatch::ReadEvents()
{
    alignas(inotify_event) char buffer[4096];
    int nEvents = 0;
    // On an empty queue the non-blocking read returns -1, which ends the loop.
    for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            nEvents += (event->mask & IN_CREATE) != 0;
            // Events vary in length: a padded name of len bytes follows each header.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return nEvents;
}
