#pragma once
// The server run by a service manager: the states it reports on the way up
// and down, and the controls that stop it. The manager's controls come on a
// thread of their own; the server lives on the thread that calls Run.
//
//   StartPending --listening--> Running --stop, shutdown--> StopPending --> Stopped
//        |                                                      ^
//        +--a control before it listens------------------------+
//        +--no folder, bad options, no key, no port: Stopped with an exit code
//
// A stop closes the listener and every client as the headless server's
// stop does; the password checks still running finish or are abandoned
// before Stopped, so that the account files are whole.
#include "platform/net/ServiceManager.h"
#include "server/core/HashCost.h"
#include "server/host/CommandLine.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

class CChatServer;
class CStoppableLoop;

class CServiceHost : public IService {
public:
    using LogLine = std::function<void(const std::string&)>;

    // What the service starts with, found once it has told the manager it
    // is starting: its folder, its options (Invalid, with the reason, when
    // it cannot start) and its log, which gets CP932 lines.
    struct SStart {
        std::filesystem::path folder;
        SCommandLine options;
        LogLine log;
        SHashCost cost{};
    };
    using Prepare = std::function<SStart()>;

    static constexpr std::chrono::milliseconds kStartHint{10000};
    // Long enough for a password check to finish after a stop.
    static constexpr std::chrono::milliseconds kStopHint{10000};
    // Exit codes reported with Stopped.
    static constexpr int kCannotPrepare = 2;
    static constexpr int kCannotListen = 1;

    explicit CServiceHost(Prepare prepare);
    ~CServiceHost() override;

    void Run(IServiceManager& manager) override;
    void OnControl(EServiceControl control) override;

    // The listener's port while Running, else -1; safe from any thread.
    int Port() const { return m_nPort; }

private:
    int Serve(IServiceManager& manager, const SStart& start, const LogLine& log);
    bool EnterRunning(IServiceManager& manager, CStoppableLoop& loop, int nPort);
    void LeaveRunning();

    Prepare m_prepare;
    std::mutex m_mutex;
    // Under m_mutex: whether a control came, and the manager and loop to
    // tell while running.
    bool m_bStopAsked = false;
    IServiceManager* m_pManager = nullptr;
    CStoppableLoop* m_pLoop = nullptr;
    std::atomic<int> m_nPort{-1};
};
