#include "platform/net/detail/SendCoalescer.h"

#include "platform/net/AsyncSocket.h"
#include "platform/net/detail/EventLoop.h"

#include <algorithm>
#include <vector>

namespace {

thread_local std::vector<CAsyncSocket*> t_pending;

// A flush may report a close, whose handler may close other sockets; each
// one is taken off the list before it is touched.
void FlushPending()
{
    while (!t_pending.empty()) {
        CAsyncSocket* pSocket = t_pending.back();
        t_pending.pop_back();
        pSocket->FlushQueued();
    }
}

} // namespace

namespace send_coalescer {

void RequestFlush(CAsyncSocket* pSocket)
{
    if (std::ranges::find(t_pending, pSocket) != t_pending.end())
        return;
    loop::CallBeforeWaiting(FlushPending);
    t_pending.push_back(pSocket);
}

void Forget(CAsyncSocket* pSocket) { std::erase(t_pending, pSocket); }

} // namespace send_coalescer
