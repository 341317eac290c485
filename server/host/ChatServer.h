#pragma once
// The whole running server without a window: the account store, the listener,
// the 10 connection slots and the session handler, driven by the messages its
// sockets post. The server window and the headless runner each own one and
// show its log lines their own way.
//
//   CChatServer server(folder, [](const std::string& line) { ... });
//   server.PrepareAccounts();
//   if (std::string reason = server.PrepareIdentity(); !reason.empty()) { ... stop ... }
//   if (int nError = server.StartListening(3000)) { ... GetSocketErrorText(nError) ... }
//   server.StartAnswering();   // unless the LAN search is off
//   ... the event loop runs ...
//   server.Shutdown();
#include "platform/net/WinTypes.h"
#include "protocol/Discovery.h"
#include "server/core/AccountStore.h"
#include "server/core/SessionHandler.h"
#include "server/core/SlotTable.h"
#include "server/host/ServerLoop.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class CDiscoveryResponder;
class CListenSocket;
class CMessageQueue;
class CSessionSocket;
class CTlsIdentity;

class CChatServer : public ISlotTable {
public:
    using LogLine = std::function<void(const std::string&)>;

    static constexpr std::chrono::milliseconds kAcceptPause{1000};
    static constexpr std::chrono::milliseconds kFollowUpPause{500};
    // A TLS handshake that takes longer ends its connection.
    static constexpr std::chrono::milliseconds kHandshakeLimit{10000};

    // folder holds the account files; log gets every log line as CP932 bytes.
    // Tests pass zero or short pauses, a cheap hash cost and limits of their own.
    CChatServer(std::filesystem::path folder, LogLine log,
                std::chrono::milliseconds acceptPause = kAcceptPause,
                std::chrono::milliseconds followUpPause = kFollowUpPause,
                SHashCost cost = {}, const SLoginLimits& limits = {});
    ~CChatServer() override;

    // Start-up of the account files: every login flag reset, fresh snapshot
    // files, an empty roster.
    void PrepareAccounts();

    // Reads the server's key from its folder, making it at the first start,
    // so that clients may speak TLS. Returns "", or why it cannot (CP932):
    // the server must not start then, for its clients know it by that key.
    std::string PrepareIdentity();
    const CTlsIdentity* Identity() const { return m_pIdentity.get(); }
    // With an identity: whether plain clients are closed after their
    // greeting, and how long a handshake may take (tests shorten it).
    void SetEncryptionRules(bool bRequired, std::chrono::milliseconds handshakeLimit = kHandshakeLimit);

    // Creates the listener on nPort (0 = a port the system picks) and logs
    // the waiting line, and the key's fingerprint with an identity. Returns 0, or the system's error code (text by
    // GetSocketErrorText) with nothing created and nothing logged.
    int StartListening(int nPort);
    bool IsListening() const { return m_pListenSocket != nullptr; }
    // The port the listener is bound to, or -1 before StartListening.
    int Port() const;

    // While listening: answers the LAN search on nPort and logs that it
    // does. Returns 0, or the system's error code, logged with the words
    // for it (GetSocketErrorText); the chat goes on without the answers.
    int StartAnswering(int nPort = discovery::kPort);

    // Closes every client in slot order, then the listener; logs nothing.
    // Exchanges still waiting end unanswered.
    void Shutdown();

    // Called by the sockets; the handler runs later, in posting order.
    void PostMessage(UINT nMsg, WPARAM wParam, LPARAM lParam);

    void OnSocketAccept(WPARAM wParam, LPARAM lParam);
    void OnSocketClose(WPARAM wParam, LPARAM lParam);
    void OnSocketReceive(WPARAM wParam, LPARAM lParam);
    void OnSocketPlain(WPARAM wParam, LPARAM lParam);

    bool IsOccupied(int nSlot) const override;
    int Receive(int nSlot, char* pBuffer, int nMaxBytes) override;
    void Send(int nSlot, std::string_view bytes) override;
    void SendLater(int nSlot, std::string_view bytes) override;
    std::uint32_t PeerAddress(int nSlot) const override;
    std::string LoginId(int nSlot) const override;
    void SetLoginId(int nSlot, std::string_view id) override;
    void ReleaseSlot(int nSlot) override;
    // The serial of the connection in the slot, the lParam of its messages;
    // 0 for a free slot.
    LPARAM Serial(int nSlot) const override;
    void PostAgain(int nSlot, bool bClosed) override;

private:
    void Dispatch(UINT nMsg, WPARAM wParam, LPARAM lParam);
    int FreeSlot() const;
    void TurnAway();
    bool IsCurrent(WPARAM wParam, LPARAM lParam) const;
    void Log(const char* pszUtf8);
    discovery::SServerInfo Describe() const;

    std::filesystem::path m_folder;
    CAccountStore m_store;
    LogLine m_log;
    std::unique_ptr<CTlsIdentity> m_pIdentity;
    bool m_bEncryptionRequired = false;
    std::chrono::milliseconds m_handshakeLimit = kHandshakeLimit;
    // Before the handler, which waits on it, and gone after it: whatever
    // still waits is dropped with the loop.
    CServerLoop m_loop;
    CSessionHandler m_sessionHandler;
    std::unique_ptr<CListenSocket> m_pListenSocket;
    std::unique_ptr<CDiscoveryResponder> m_pResponder;
    std::array<std::unique_ptr<CSessionSocket>, kSlotCount> m_pSessionSocket;
    LPARAM m_nLastSerial = 0;
    std::unique_ptr<CMessageQueue> m_pQueue;
};
