/*
 * Takes the server through a service's life: Run reports the start, Serve builds the server and
 * runs its loop, and Run reports the end with Serve's exit code. Controls arrive on another thread
 * and meet Run's thread only through the fields under the mutex. EnterRunning publishes the loop
 * for OnControl to stop, and LeaveRunning withdraws it before the loop is destroyed. The stop flag
 * is never reset, so a host serves one run.
 */
#include "server/host/ServiceHost.h"

#include "platform/net/SocketError.h"
#include "platform/net/SocketLibrary.h"
#include "platform/net/StoppableLoop.h"
#include "server/host/ChatServer.h"

#include <memory>

CServiceHost::CServiceHost(Prepare prepare) : m_prepare(std::move(prepare)) {}

CServiceHost::~CServiceHost() = default;

void CServiceHost::Run(IServiceManager& manager)
{
    // Reported before the preparation, so that the time it takes already counts as starting.
    manager.Report(EServiceState::StartPending, kStartHint, 0);
    const SStart start = m_prepare();
    // Calling an empty std::function throws, so a start without a log gets one that does nothing.
    const LogLine log = start.log ? start.log : [](const std::string&) {};
    const int nCode = Serve(manager, start, log);
    log(nCode == 0 ? "service stopped" : "service stopped, exit code " + std::to_string(nCode));
    manager.Report(EServiceState::Stopped, std::chrono::milliseconds(0), nCode);
}

// Any control counts as a stop. Before Running there is no loop yet, so only the flag is left for
// EnterRunning to find; after the first stop the loop pointer is null, so a repeated control
// reports nothing more.
void CServiceHost::OnControl(EServiceControl)
{
    const std::lock_guard lock(m_mutex);
    m_bStopAsked = true;
    if (!m_pLoop)
        return;
    m_pManager->Report(EServiceState::StopPending, kStopHint, 0);
    m_pLoop->Stop();
    m_pLoop = nullptr;
}

int CServiceHost::Serve(IServiceManager& manager, const SStart& start, const LogLine& log)
{
    if (start.options.mode == SCommandLine::EMode::Invalid) {
        log("service cannot start: " + start.options.strError);
        return kCannotPrepare;
    }
    if (!AfxSocketInit()) {
        log("service cannot start: no sockets");
        return kCannotListen;
    }
    log("service starting in " + start.folder.string());
    CStoppableLoop loop;
    // Made after the loop, so gone before it: the server's worker pool
    // waits, as it goes, for the password checks still running.
    auto pServer = std::make_unique<CChatServer>(start.folder, log, CChatServer::kAcceptPause,
                                                 CChatServer::kFollowUpPause, start.cost,
                                                 start.options.limits);
    pServer->PrepareAccounts();
    if (const std::string reason = pServer->PrepareIdentity(); !reason.empty()) {
        log("service cannot start: " + reason);
        return kCannotPrepare;
    }
    pServer->SetEncryptionRules(start.options.bRequireEncryption);
    if (const int nError = pServer->StartListening(start.options.nPort)) {
        log("cannot listen on port " + std::to_string(start.options.nPort) + ": " + GetSocketErrorText(nError));
        return kCannotListen;
    }
    if (start.options.bDiscovery)
        pServer->StartAnswering();
    if (EnterRunning(manager, loop, pServer->Port()))
        loop.Run();
    // Waits for a control still inside OnControl, which may be using the loop; later ones find no
    // loop.
    LeaveRunning();
    log("service stopping");
    pServer->Shutdown();
    // The server is gone before Serve returns, so Run cannot report Stopped while it still exists.
    pServer.reset();
    return 0;
}

// Running, unless a control came while starting: then straight to
// StopPending.
bool CServiceHost::EnterRunning(IServiceManager& manager, CStoppableLoop& loop, int nPort)
{
    // The check and the publishing share one lock, so a control either has set the flag already or
    // finds the loop; none falls between. Reporting Running under it also keeps that report ahead
    // of OnControl's StopPending.
    const std::lock_guard lock(m_mutex);
    if (m_bStopAsked) {
        manager.Report(EServiceState::StopPending, kStopHint, 0);
        return false;
    }
    m_nPort = nPort;
    m_pManager = &manager;
    m_pLoop = &loop;
    manager.Report(EServiceState::Running, std::chrono::milliseconds(0), 0);
    return true;
}

void CServiceHost::LeaveRunning()
{
    const std::lock_guard lock(m_mutex);
    m_nPort = -1;
    m_pManager = nullptr;
    m_pLoop = nullptr;
}
