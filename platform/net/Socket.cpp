/*
 * Makes the calls of CAsyncSocket wait: a call that would block enters WaitFor, which runs a
 * nested event loop until OnReady sees the readiness asked for, and then goes on. The running
 * waits are objects on the callers' stacks, linked from the innermost outwards, so that Close and
 * the destructor can abort every one of them.
 */
#include "platform/net/Socket.h"

#include "platform/net/SocketError.h"
#include "platform/net/detail/EventLoop.h"
#include "platform/net/detail/SocketCalls.h"

#include <cstdint>

struct CSocket::Wait {
    Wait(EReadiness r, Wait* pOuterWait) : readiness(r), pOuter(pOuterWait) {}
    EReadiness readiness;
    Wait* pOuter;
    loop::CNestedLoop loop;
    bool bWoken = false;
    bool bAborted = false;
};

CSocket::CSocket() = default;

// The base destructor cannot reach this class's Close, so the waits must end here.
CSocket::~CSocket() { AbortWaits(); }

bool CSocket::Connect(const std::string& strHost, int nPort)
{
    if (!IsOpen() || IsConnected())
        return Fail(IsOpen() ? socket_error::kIsConnected : socket_error::kNotSocket);
    std::uint32_t address = 0;
    sys::SResult r = sys::Resolve(strHost, address);
    if (!r.Ok())
        return Fail(r.error);
    r = sys::ConnectStart(Handle(), address, nPort);
    if (!r.Ok() && r.error != socket_error::kInProgress)
        return Fail(r.error);
    if (!r.Ok()) {
        if (!WaitFor(EReadiness::Write))
            return Fail(socket_error::kInterrupted);
        // Writable only means the attempt has ended; the pending error, 0 for success, tells how.
        r = sys::PendingError(Handle());
        if (!r.Ok() || r.value != 0)
            return Fail(r.Ok() ? static_cast<int>(r.value) : r.error);
    }
    SetConnected();
    return true;
}

int CSocket::Send(const char* pBuf, int nLen)
{
    if (!IsConnected())
        return Fail(socket_error::kNotConnected), -1;
    if (Layer())
        return SendThroughLayer(pBuf, nLen);
    int nSent = 0;
    // The system may take a part: if 600 of 1000 bytes go, the next call offers the 400 from pBuf
    // + 600.
    while (nSent < nLen) {
        sys::SResult r = sys::Send(Handle(), pBuf + nSent, static_cast<std::size_t>(nLen - nSent));
        if (r.Ok())
            nSent += static_cast<int>(r.value);
        else if (!r.WouldBlock())
            return Fail(r.error), -1;
        else if (!WaitFor(EReadiness::Write))
            return Fail(socket_error::kInterrupted), -1;
    }
    return nLen;
}

// What the layer seals joins the queue, which then goes out while this waits.
int CSocket::SendThroughLayer(const char* pBuf, int nLen)
{
    int n = CAsyncSocket::Send(pBuf, nLen);
    while (n >= 0 && HasQueued()) {
        if (!WaitFor(EReadiness::Write))
            return Fail(socket_error::kInterrupted), -1;
        n = PushQueued();
    }
    return n < 0 ? -1 : nLen;
}

int CSocket::Receive(char* pBuf, int nLen)
{
    for (;;) {
        int n = CAsyncSocket::Receive(pBuf, nLen);
        if (n >= 0 || GetLastError() != socket_error::kWouldBlock)
            return n;
        // A wake promises no bytes, as a handler in the nested loop may read them first; hence the
        // retry.
        if (!WaitFor(EReadiness::Read))
            return Fail(socket_error::kInterrupted), -1;
    }
}

void CSocket::Close()
{
    AbortWaits();
    CAsyncSocket::Close();
}

void CSocket::OnReady(EReadiness r)
{
    // One readiness wakes one wait, the innermost not yet woken; of two nested Receives, the outer
    // needs another.
    for (Wait* w = m_pWait; w; w = w->pOuter) {
        if (w->readiness == r && !w->bWoken) {
            // Level-triggered readiness would fire again and again while an
            // inner loop keeps this wait from returning; stop listening now.
            w->bWoken = true;
            --Waiters(r);
            UpdateNotifiers();
            w->loop.Quit();
            return;
        }
    }
    CAsyncSocket::OnReady(r);
}

bool CSocket::WaitFor(EReadiness r)
{
    Wait w(r, m_pWait);
    m_pWait = &w;
    ++Waiters(r);
    // Unlike Waiters, this count stays up after the wake, until the wait returns.
    m_nReadWaitsRunning += r == EReadiness::Read;
    UpdateNotifiers();
    w.loop.Run();
    // The socket may be destroyed by now; only w, on this stack, may be read.
    if (w.bAborted)
        return false;
    // OnReady has already taken a woken wait off the count.
    if (!w.bWoken)
        --Waiters(r);
    m_nReadWaitsRunning -= r == EReadiness::Read;
    m_pWait = w.pOuter;
    UpdateNotifiers();
    return w.bWoken;
}

int& CSocket::Waiters(EReadiness r)
{
    return r == EReadiness::Read ? m_nReadWaiters : m_nWriteWaiters;
}

void CSocket::AbortWaits()
{
    for (Wait* w = m_pWait; w; w = w->pOuter) {
        w->bAborted = true;
        w->loop.Quit();
    }
    m_pWait = nullptr;
    // Aborted waits skip their own bookkeeping, so the counts are cleared here for all.
    m_nReadWaiters = m_nWriteWaiters = m_nReadWaitsRunning = 0;
    UpdateNotifiers();
}
