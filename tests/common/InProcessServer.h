#pragma once
// The whole server in this process over loopback, with zero or short pauses
// and a cheap hash cost: a fixture for socket-level tests of the server.
// Clients that answer within an exchange run beside it on a thread, since
// the server answers only while this thread's event loop runs.
#include "EventWait.h"
#include "platform/tls/TlsSession.h"
#include "protocol/Cp932.h"
#include "RawClient.h"
#include "server/host/ChatServer.h"
#include "TempFolder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

inline constexpr SHashCost kCheapCost{8, 1, 1};
inline constexpr const char* kAccepted = "接続要求を受け取りました。";
inline constexpr const char* kReleased = "切断されました。";

class InProcessServerTest : public ::testing::Test {
protected:
    // The follow-up pause must outlast a client's answer from its thread.
    void Start(std::chrono::milliseconds followUpPause = std::chrono::milliseconds(0),
               SHashCost cost = kCheapCost,
               std::chrono::milliseconds acceptPause = std::chrono::milliseconds(0))
    {
        m_pServer = std::make_unique<CChatServer>(
            m_folder.Path(), [this](const std::string& line) { m_log.push_back(line); },
            acceptPause, followUpPause, cost);
        m_pServer->PrepareAccounts();
        if (m_bEncrypted) {
            ASSERT_EQ(m_pServer->PrepareIdentity(), "");
            m_pServer->SetEncryptionRules(m_bEncryptionRequired, m_handshakeLimit);
        }
        ASSERT_EQ(m_pServer->StartListening(0), 0);
    }

    // Start then makes a server that speaks TLS too.
    void Encrypt(bool bRequired = false, std::chrono::milliseconds handshakeLimit = CChatServer::kHandshakeLimit)
    {
        m_bEncrypted = true;
        m_bEncryptionRequired = bRequired;
        m_handshakeLimit = handshakeLimit;
    }

    std::unique_ptr<CRawClient> Greeted(bool bTls = false)
    {
        auto pClient = std::make_unique<CRawClient>(m_pServer->Port(),
                                                    bTls ? CTlsSession::Client() : nullptr);
        EXPECT_TRUE(pClient->WaitForBytes(protocol::kGreeting.size()));
        EXPECT_EQ(pClient->Take(protocol::kGreeting.size()), protocol::kGreeting);
        return pClient;
    }

    int Count(const char* utf8) const
    {
        return static_cast<int>(std::count(m_log.begin(), m_log.end(), SJ(utf8)));
    }

    bool WaitForCount(const char* utf8, int nCount, int timeoutMs = 5000)
    {
        return WaitUntil([&] { return Count(utf8) >= nCount; }, timeoutMs);
    }

    std::vector<int> OccupiedSlots() const
    {
        std::vector<int> slots;
        for (int k = 0; k < ISlotTable::kSlotCount; ++k) {
            if (m_pServer->IsOccupied(k))
                slots.push_back(k);
        }
        return slots;
    }

    // Runs a client's blocking steps on a thread of their own while this
    // thread's event loop serves them.
    template <class Steps>
    void RunBeside(Steps steps, int timeoutMs = 15000)
    {
        std::atomic<bool> bDone{false};
        std::thread client([&] {
            steps();
            bDone = true;
        });
        EXPECT_TRUE(WaitUntil([&] { return bDone.load(); }, timeoutMs));
        client.join();
    }

    CTempFolder m_folder;
    bool m_bEncrypted = false;
    bool m_bEncryptionRequired = false;
    std::chrono::milliseconds m_handshakeLimit = CChatServer::kHandshakeLimit;
    std::vector<std::string> m_log;
    std::unique_ptr<CChatServer> m_pServer;
};
