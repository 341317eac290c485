#include "platform/net/qt/SendCoalescer.h"

#include "platform/net/AsyncSocket.h"

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace {

thread_local std::vector<CAsyncSocket*> t_pending;
thread_local QPointer<QAbstractEventDispatcher> t_watched;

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

void WatchDispatcher()
{
    auto* pDispatcher = QAbstractEventDispatcher::instance();
    if (!pDispatcher || t_watched == pDispatcher)
        return;
    t_watched = pDispatcher;
    QObject::connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, pDispatcher,
                     FlushPending, Qt::DirectConnection);
}

} // namespace

namespace send_coalescer {

void RequestFlush(CAsyncSocket* pSocket)
{
    if (std::ranges::find(t_pending, pSocket) != t_pending.end())
        return;
    WatchDispatcher();
    t_pending.push_back(pSocket);
}

void Forget(CAsyncSocket* pSocket) { std::erase(t_pending, pSocket); }

} // namespace send_coalescer
