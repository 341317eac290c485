// The loop services of the shared socket logic on Qt's event loop.
#include "platform/net/detail/EventLoop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

namespace {

thread_local QPointer<QAbstractEventDispatcher> t_watched;

} // namespace

namespace loop {

void Post(std::function<void()> fn)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

void CallBeforeWaiting(void (*fn)())
{
    auto* pDispatcher = QAbstractEventDispatcher::instance();
    if (!pDispatcher || t_watched == pDispatcher)
        return;
    t_watched = pDispatcher;
    QObject::connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, pDispatcher, fn,
                     Qt::DirectConnection);
}

struct CNestedLoop::Impl {
    QEventLoop loop;
};

CNestedLoop::CNestedLoop() : m_pImpl(std::make_unique<Impl>()) {}

CNestedLoop::~CNestedLoop() = default;

void CNestedLoop::Run() { m_pImpl->loop.exec(); }

void CNestedLoop::Quit() { m_pImpl->loop.quit(); }

void ProcessEvents(std::chrono::milliseconds maxWait)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(maxWait.count()));
}

} // namespace loop
