// The loop services of the shared socket logic on Qt's event loop.
#include "platform/net/detail/EventLoop.h"

#include "platform/net/detail/LoopEnd.h"
#include "platform/net/qt/ThreadDispatcher.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

namespace {

thread_local QPointer<QAbstractEventDispatcher> t_watched;

} // namespace

namespace loop {

void CallBeforeWaiting(void (*fn)())
{
    EnsureThreadDispatcher();
    auto* pDispatcher = QAbstractEventDispatcher::instance();
    if (!pDispatcher || t_watched == pDispatcher)
        return;
    t_watched = pDispatcher;
    QObject::connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, pDispatcher, fn,
                     Qt::DirectConnection);
}

// Made on the first call, after what its calls destroy has set up Qt's
// data of the thread, so it goes before that data does.
void AtLoopEnd(std::function<void()> fn)
{
    thread_local CLoopEnd loopEnd;
    loopEnd.Add(std::move(fn));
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
    EnsureThreadDispatcher();
    QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(maxWait.count()));
}

} // namespace loop
