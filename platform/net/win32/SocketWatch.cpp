// A socket's readiness on the thread's loop window. WSAAsyncSelect posts a
// notification once and again only after the call that re-enables it
// (recv, accept, a send that would block), where the shared socket logic
// expects level-triggered readiness as from poll. So each notification is
// only a hint: the socket is asked with a select that does not wait. The
// selection is issued again whenever the interest changes, and while bytes
// wait to be sent (a partial send re-enables nothing), with a hint posted
// at once when the socket is ready at that moment.
#include "platform/net/detail/EventLoop.h"

#include "platform/net/detail/SocketCalls.h"
#include "platform/net/win32/LoopTargets.h"
#include "platform/net/win32/LoopWindow.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace {

constexpr long kReadEvents = FD_READ | FD_ACCEPT | FD_CLOSE;
constexpr long kWriteEvents = FD_WRITE | FD_CONNECT;

class CWin32SocketWatch : public loop::CSocketWatch {
public:
    CWin32SocketWatch(int fd, Ready onReady)
        : m_fd(fd), m_onReady(std::move(onReady)), m_laterId(win32loop::AddTarget([this] { RunNextLater(); }))
    {
        win32loop::AddSocket(Socket(), [this] { Notified(); });
    }
    ~CWin32SocketWatch() override
    {
        *m_pAlive = false;
        WSAAsyncSelect(Socket(), win32loop::Window(), 0, 0);
        win32loop::RemoveSocket(Socket());
        win32loop::RemoveTarget(m_laterId);
    }
    CWin32SocketWatch(const CWin32SocketWatch&) = delete;
    CWin32SocketWatch& operator=(const CWin32SocketWatch&) = delete;

    void Want(bool bRead, bool bWrite) override
    {
        m_bRead = bRead;
        m_bWrite = bWrite;
        const long nEvents = (bRead ? kReadEvents : 0) | (bWrite ? kWriteEvents : 0);
        if (nEvents == m_nEvents && !bWrite)
            return;
        m_nEvents = nEvents;
        WSAAsyncSelect(Socket(), win32loop::Window(), win32loop::kSocketMessage, nEvents);
        // What is ready already may go unannounced (Wine posts no FD_CONNECT
        // for a connect that failed before the selection): a hint of our own.
        if ((bRead && IsReady(m_fd, false)) || (bWrite && IsReady(m_fd, true)))
            PostMessageW(win32loop::Window(), win32loop::kSocketMessage, Socket(), 0);
    }

    void RunLater(std::function<void()> fn) override
    {
        m_later.push_back(std::move(fn));
        win32loop::Wake(win32loop::Window(), m_laterId);
    }

private:
    SOCKET Socket() const { return static_cast<SOCKET>(static_cast<std::intptr_t>(m_fd)); }

    static bool IsReady(int fd, bool bWrite)
    {
        sys::SResult r = sys::WaitReady(fd, bWrite, 0);
        return r.Ok() && r.value > 0;
    }

    // The handler may end this watch (a socket closed in its own
    // notification); nothing of it is touched once it has gone.
    void Notified()
    {
        const std::shared_ptr<bool> pAlive = m_pAlive;
        const Ready onReady = m_onReady;
        if (m_bRead && IsReady(m_fd, false)) {
            onReady(false);
            if (!*pAlive)
                return;
        }
        if (m_bWrite && IsReady(m_fd, true))
            onReady(true);
    }

    void RunNextLater()
    {
        if (m_later.empty())
            return;
        std::function<void()> fn = std::move(m_later.front());
        m_later.pop_front();
        fn();
    }

    int m_fd;
    Ready m_onReady;
    win32loop::TargetId m_laterId;
    std::deque<std::function<void()>> m_later;
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
    bool m_bRead = false;
    bool m_bWrite = false;
    long m_nEvents = 0;
};

} // namespace

std::unique_ptr<loop::CSocketWatch> loop::WatchSocket(int fd, CSocketWatch::Ready onReady)
{
    return std::make_unique<CWin32SocketWatch>(fd, std::move(onReady));
}
