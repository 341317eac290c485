/*
 * Starts a chat server inside a worker thread, and stops and destroys it there too. All work on
 * the server passes through RunThere, which waits for it to finish, so the port and the digits are
 * settled before the constructor returns. Log lines are guarded by the mutex instead, since they
 * can arrive while another thread copies them.
 */
#include "ServerThread.h"

#include "server/core/PasswordHasher.h"
#include "platform/tls/TlsIdentity.h"
#include "server/host/ChatServer.h"

#include <QCoreApplication>
#include <QEvent>

CServerThread::CServerThread(std::filesystem::path folder, bool bTls) : m_pContext(std::make_unique<QObject>())
{
    // A queued call runs in its receiver's thread; were the context still in this one, RunThere
    // would wait for itself.
    m_pContext->moveToThread(&m_thread);
    m_thread.start();
    RunThere([&] {
        auto log = [this](const std::string& line) {
            std::lock_guard lock(m_mutex);
            m_log.push_back(line);
        };
        // A TLS client's hello must come before the greeting, as it does
        // within the real server's second.
        m_pServer = std::make_unique<CChatServer>(folder, log, bTls ? kTlsAcceptPause : std::chrono::milliseconds(0),
                                                kFollowUpPause, SHashCost{8, 1, 1});
        m_pServer->PrepareAccounts();
        if (bTls && m_pServer->PrepareIdentity().empty())
            m_strDigits = m_pServer->Identity()->Fingerprint().Digits();
        if (m_pServer->StartListening(0) == 0)
            m_nPort = m_pServer->Port();
    });
}

CServerThread::~CServerThread()
{
    RunThere([&] {
        m_pServer->Shutdown();
        m_pServer.reset();
        // The sockets' notifiers go by deferred deletion, in this thread.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An object can be pushed to another thread only from the one it lives in, so this has to
        // happen before the thread quits.
        m_pContext->moveToThread(QCoreApplication::instance()->thread());
    });
    m_thread.quit();
    m_thread.wait();
}

void CServerThread::Shutdown()
{
    RunThere([&] { m_pServer->Shutdown(); });
}

std::vector<std::string> CServerThread::Log() const
{
    std::lock_guard lock(m_mutex);
    return m_log;
}

// Must not be called from the server's own thread, where the blocking wait would deadlock. Tasks
// may capture locals by reference, as the caller stays until they are done.
void CServerThread::RunThere(const std::function<void()>& task)
{
    QMetaObject::invokeMethod(m_pContext.get(), task, Qt::BlockingQueuedConnection);
}
