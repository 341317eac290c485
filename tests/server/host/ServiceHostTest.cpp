// The server under a service manager, here a fake one that records every
// report and sends the controls of a script: the states it goes through on
// the way up and down, and the server it runs in between.
#include "ClientSteps.h"
#include "platform/net/AsyncSocket.h"
#include "protocol/Cp932.h"
#include "server/host/ServiceHost.h"
#include "SlowRegistration.h"
#include "TempFolder.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using EState = EServiceState;
using EControl = EServiceControl;

class CFakeServiceManager : public IServiceManager {
public:
    struct SReport {
        EState state;
        std::chrono::milliseconds waitHint;
        int nExitCode;
    };

    // Called after each report, on the reporting thread.
    std::function<void(EState)> onReport;

    void Report(EState state, std::chrono::milliseconds waitHint, int nExitCode) override
    {
        {
            const std::lock_guard lock(m_mutex);
            m_reports.push_back({state, waitHint, nExitCode});
        }
        if (onReport)
            onReport(state);
    }

    std::vector<SReport> Reports()
    {
        const std::lock_guard lock(m_mutex);
        return m_reports;
    }
    std::vector<EState> States()
    {
        std::vector<EState> states;
        for (const SReport& report : Reports())
            states.push_back(report.state);
        return states;
    }

private:
    std::mutex m_mutex;
    std::vector<SReport> m_reports;
};

class ServiceHostTest : public ::testing::Test {
protected:
    CServiceHost::SStart Start(std::vector<std::string> args = {"--service", "--port", "0", "--no-discovery"})
    {
        return {.folder = m_folder.Path(),
                .options = ParseCommandLine(args),
                .log = [this](const std::string& line) { Log(line); },
                .cost = SHashCost{8, 1, 1}};
    }

    void Log(const std::string& line)
    {
        const std::lock_guard lock(m_mutex);
        m_log.push_back(cp932::ToUtf8(line));
    }
    bool Logged(const std::string& utf8)
    {
        const std::lock_guard lock(m_mutex);
        return std::any_of(m_log.begin(), m_log.end(),
                           [&](const std::string& line) { return line.find(utf8) != std::string::npos; });
    }

    CTempFolder m_folder;
    CFakeServiceManager m_manager;
    std::mutex m_mutex;
    std::vector<std::string> m_log;
};

// Every pending state promises its next report; Stopped is the last.
void ExpectWellFormed(const std::vector<CFakeServiceManager::SReport>& reports)
{
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().state, EState::StartPending);
    EXPECT_EQ(reports.back().state, EState::Stopped);
    for (const auto& report : reports) {
        if (report.state == EState::StartPending || report.state == EState::StopPending) {
            EXPECT_GT(report.waitHint, 0ms);
        }
    }
}

TEST_F(ServiceHostTest, ControlsStopItFromEveryStateOnce)
{
    struct Case {
        const char* pszName;
        EState sentIn;  // the report after which the controls come
        std::vector<EControl> controls;
        bool bClient;  // a client is greeted first, and closed by the stop
    };
    const Case cases[] = {
        {"stop while starting", EState::StartPending, {EControl::Stop}, false},
        {"stop while serving a client", EState::Running, {EControl::Stop}, true},
        {"shutdown", EState::Running, {EControl::Shutdown}, true},
        {"preshutdown, then the shutdown after it", EState::Running, {EControl::Preshutdown, EControl::Shutdown},
         false},
        {"a second stop while stopping", EState::Running, {EControl::Stop, EControl::Stop}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CFakeServiceManager manager;
        CServiceHost host([this] { return Start(); });
        std::thread script;
        bool bClientClosed = false;
        manager.onReport = [&](EState state) {
            if (state != c.sentIn)
                return;
            const auto send = [&] {
                if (c.bClient) {
                    auto pClient = GreetedClient(host.Port());
                    for (EControl control : c.controls)
                        host.OnControl(control);
                    pClient->ReadFor(1, 5000);
                    bClientClosed = pClient->IsClosedByPeer();
                    return;
                }
                for (EControl control : c.controls)
                    host.OnControl(control);
            };
            // The manager's controls come on its own thread, once the
            // service is running; before, this one stands in for it.
            if (state == EState::StartPending)
                send();
            else
                script = std::thread(send);
        };
        host.Run(manager);
        if (script.joinable())
            script.join();
        const std::vector<EState> expected =
            c.sentIn == EState::StartPending
                ? std::vector<EState>{EState::StartPending, EState::StopPending, EState::Stopped}
                : std::vector<EState>{EState::StartPending, EState::Running, EState::StopPending, EState::Stopped};
        EXPECT_EQ(manager.States(), expected);
        ExpectWellFormed(manager.Reports());
        EXPECT_EQ(manager.Reports().back().nExitCode, 0);
        EXPECT_EQ(bClientClosed, c.bClient);
        EXPECT_EQ(host.Port(), -1);
    }
    EXPECT_TRUE(Logged("service starting in "));
    EXPECT_TRUE(Logged("service stopped"));
}

TEST_F(ServiceHostTest, WhatKeepsItFromStartingEndsItWithAnExitCodeAndTheReasonLogged)
{
    CAsyncSocket taken;
    ASSERT_TRUE(taken.Create(0) && taken.Listen());
    const int nTaken = taken.GetLocalPort();
    struct Case {
        const char* pszName;
        std::vector<std::string> args;
        int nExitCode;
        std::string strLogged;
    };
    const Case cases[] = {
        {"bad options", {"--service", "--port", "x"}, CServiceHost::kCannotPrepare, "--port needs a number"},
        {"its port taken", {"--service", "--no-discovery", "--port", std::to_string(nTaken)},
         CServiceHost::kCannotListen, "cannot listen on port " + std::to_string(nTaken)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CFakeServiceManager manager;
        CServiceHost host([&] { return Start(c.args); });
        host.Run(manager);
        EXPECT_EQ(manager.States(), (std::vector<EState>{EState::StartPending, EState::Stopped}));
        EXPECT_EQ(manager.Reports().back().nExitCode, c.nExitCode);
        EXPECT_TRUE(Logged(c.strLogged));
        EXPECT_TRUE(Logged("service stopped, exit code " + std::to_string(c.nExitCode)));
    }
}

// The stop comes in the middle of a registration's password check. Stopped
// comes only once the check has finished or been abandoned: the account is
// stored whole or not at all, and the others are kept.
TEST_F(ServiceHostTest, AStopDuringAPasswordCheckReportsStoppedWithTheFilesWhole)
{
    m_folder.Write("DATE.ini", TwentyStoredAccounts());
    CServiceHost host([this] {
        CServiceHost::SStart start = Start();
        start.cost = {};
        return start;
    });
    std::thread script;
    std::string strSteps;
    m_manager.onReport = [&](EState state) {
        if (state != EState::Running)
            return;
        script = std::thread([&] {
            auto pClient = GreetedClient(host.Port());
            strSteps = ExchangeSteps(*pClient, {protocol::kEntryRequest, "newcomer"}, 3000);
            // The password is read after the 500 ms pause and checked from then
            // on, for most of a second: no answer comes before the stop.
            pClient->Send("fresh-pw");
            EXPECT_FALSE(pClient->ReadFor(1, 700));
            host.OnControl(EControl::Stop);
        });
    };
    host.Run(m_manager);
    script.join();
    EXPECT_EQ(strSteps, "okok");
    EXPECT_EQ(m_manager.States(),
              (std::vector<EState>{EState::StartPending, EState::Running, EState::StopPending, EState::Stopped}));
    ExpectNewcomerWholeOrAbsent(m_folder.File("DATE.ini"));
}

} // namespace
