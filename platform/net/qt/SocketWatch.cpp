// A socket's readiness on Qt's loop: one notifier per direction, both
// level-triggered, as the shared socket logic expects.
#include "platform/net/detail/EventLoop.h"

#include "platform/net/qt/ThreadDispatcher.h"

#include <QObject>
#include <QSocketNotifier>

namespace {

// A notifier may be the sender of the signal that is running right now;
// it is switched off at once and deleted when the event loop is free.
void Retire(QSocketNotifier* pNotifier)
{
    pNotifier->setEnabled(false);
    pNotifier->deleteLater();
}

class CQtSocketWatch : public loop::CSocketWatch {
public:
    CQtSocketWatch(int fd, Ready onReady)
        : m_pRead(new QSocketNotifier(fd, QSocketNotifier::Read)),
          m_pWrite(new QSocketNotifier(fd, QSocketNotifier::Write))
    {
        m_pRead->setEnabled(false);
        m_pWrite->setEnabled(false);
        QObject::connect(m_pRead, &QSocketNotifier::activated, &m_context, [onReady] { onReady(false); });
        QObject::connect(m_pWrite, &QSocketNotifier::activated, &m_context, [onReady] { onReady(true); });
    }
    ~CQtSocketWatch() override
    {
        Retire(m_pRead);
        Retire(m_pWrite);
    }
    CQtSocketWatch(const CQtSocketWatch&) = delete;
    CQtSocketWatch& operator=(const CQtSocketWatch&) = delete;

    void Want(bool bRead, bool bWrite) override
    {
        m_pRead->setEnabled(bRead);
        m_pWrite->setEnabled(bWrite);
    }

private:
    // Context of the notifier connections; its end cancels them all at once.
    QObject m_context;
    QSocketNotifier* m_pRead;
    QSocketNotifier* m_pWrite;
};

} // namespace

std::unique_ptr<loop::CSocketWatch> loop::WatchSocket(int fd, CSocketWatch::Ready onReady)
{
    EnsureThreadDispatcher();
    return std::make_unique<CQtSocketWatch>(fd, std::move(onReady));
}
