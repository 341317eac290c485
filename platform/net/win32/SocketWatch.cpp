// A socket's readiness on the thread's loop (LoopWindow.h): the loop polls
// every watched socket in one WSAPoll per pass and hands each its revents,
// so an interest is a flag the next poll reads, not a call of its own.
// A closed or reset connection counts as readable, a failed connect as
// writable, as on the other backend.
#include "platform/net/detail/EventLoop.h"

#include "platform/net/win32/LoopWindow.h"

#include <cstdint>
#include <memory>

namespace {

constexpr short kGone = POLLERR | POLLHUP;

class CWin32SocketWatch : public loop::CSocketWatch {
public:
    CWin32SocketWatch(int fd, Ready onReady)
        : m_onReady(std::move(onReady)),
          m_socketId(win32loop::AddSocket(static_cast<UINT_PTR>(static_cast<std::intptr_t>(fd)),
                                          [this](short nRevents) { Notified(nRevents); }))
    {
    }
    ~CWin32SocketWatch() override
    {
        *m_pAlive = false;
        win32loop::RemoveSocket(m_socketId);
    }
    CWin32SocketWatch(const CWin32SocketWatch&) = delete;
    CWin32SocketWatch& operator=(const CWin32SocketWatch&) = delete;

    void Want(bool bRead, bool bWrite) override
    {
        m_bRead = bRead;
        m_bWrite = bWrite;
        win32loop::SetSocketEvents(m_socketId, static_cast<short>((bRead ? POLLRDNORM : 0) | (bWrite ? POLLWRNORM : 0)));
    }

private:
    // The handler may end this watch (a socket closed in its own
    // notification); nothing of it is touched once it has gone.
    void Notified(short nRevents)
    {
        const std::shared_ptr<bool> pAlive = m_pAlive;
        const Ready onReady = m_onReady;
        if (m_bRead && (nRevents & (POLLRDNORM | kGone))) {
            onReady(false);
            if (!*pAlive)
                return;
        }
        if (m_bWrite && (nRevents & (POLLWRNORM | kGone)))
            onReady(true);
    }

    Ready m_onReady;
    win32loop::SocketId m_socketId;
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
    bool m_bRead = false;
    bool m_bWrite = false;
};

} // namespace

std::unique_ptr<loop::CSocketWatch> loop::WatchSocket(int fd, CSocketWatch::Ready onReady)
{
    return std::make_unique<CWin32SocketWatch>(fd, std::move(onReady));
}
