#include "platform/net/RunLoop.h"

#include "platform/net/posix/StopSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

struct CRunLoop::Impl {
    Impl(int argc, char** argv) : nArgc(argc), app(nArgc, argv) {}

    // QCoreApplication keeps a reference to the count.
    int nArgc;
    QCoreApplication app;
};

CRunLoop::CRunLoop(int argc, char** argv)
{
    CStopSignals::Block();
    // Qt's own event dispatcher: the GLib one wakes itself up whenever a
    // socket notifier is switched on or off, twice for every chat line.
    qputenv("QT_NO_GLIB", "1");
    m_pImpl = std::make_unique<Impl>(argc, argv);
}

CRunLoop::~CRunLoop() = default;

int CRunLoop::RunUntilStopped(std::function<void()> onStop)
{
    CStopSignals stopSignals;
    QSocketNotifier notifier(stopSignals.Handle(), QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        if (!stopSignals.Drain())
            return;
        onStop();
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}
