#include "platform/net/detail/SendCoalescer.h"

#include "platform/net/AsyncSocket.h"
#include "platform/net/detail/EventLoop.h"

#include <algorithm>
#include <vector>

namespace {

using PendingList = std::vector<CAsyncSocket*>;

PendingList& Pending() { return loop::ThisThreads<PendingList>(); }

// A flush may report a close, whose handler may close other sockets; each
// one is taken off the list before it is touched.
void FlushPending()
{
    PendingList& pending = Pending();
    while (!pending.empty()) {
        CAsyncSocket* pSocket = pending.back();
        pending.pop_back();
        pSocket->FlushQueued();
    }
}

} // namespace

namespace send_coalescer {

void RequestFlush(CAsyncSocket* pSocket)
{
    PendingList& pending = Pending();
    if (std::ranges::find(pending, pSocket) != pending.end())
        return;
    loop::CallBeforeWaiting(FlushPending);
    pending.push_back(pSocket);
}

void Forget(CAsyncSocket* pSocket) { std::erase(Pending(), pSocket); }

} // namespace send_coalescer
