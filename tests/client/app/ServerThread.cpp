#include "ServerThread.h"

#include "server/core/PasswordHasher.h"
#include "server/host/ServerCore.h"

#include <QCoreApplication>
#include <QEvent>

CServerThread::CServerThread(std::filesystem::path folder) : m_pContext(std::make_unique<QObject>())
{
    m_pContext->moveToThread(&m_thread);
    m_thread.start();
    RunThere([&] {
        auto log = [this](const std::string& line) {
            std::lock_guard lock(m_mutex);
            m_log.push_back(line);
        };
        m_pCore = std::make_unique<CServerCore>(folder, log, std::chrono::milliseconds(0),
                                                kFollowUpPause, CHashCost{8, 1, 1});
        m_pCore->PrepareAccounts();
        if (m_pCore->StartListening(0) == 0)
            m_nPort = m_pCore->Port();
    });
}

CServerThread::~CServerThread()
{
    RunThere([&] {
        m_pCore->Shutdown();
        m_pCore.reset();
        // The sockets' notifiers go by deferred deletion, in this thread.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_pContext->moveToThread(QCoreApplication::instance()->thread());
    });
    m_thread.quit();
    m_thread.wait();
}

void CServerThread::Shutdown()
{
    RunThere([&] { m_pCore->Shutdown(); });
}

std::vector<std::string> CServerThread::Log() const
{
    std::lock_guard lock(m_mutex);
    return m_log;
}

void CServerThread::RunThere(const std::function<void()>& task)
{
    QMetaObject::invokeMethod(m_pContext.get(), task, Qt::BlockingQueuedConnection);
}
