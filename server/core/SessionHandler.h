#pragma once
// Everything the server does with a client's connection: the greeting after
// the accept pause, the registration and login exchanges, and the chat relay.
//
// Each exchange is one coroutine in the order of its steps. Its pauses and
// password checks wait on the event loop, so they hold up no other
// connection. While a connection waits (for its greeting, or from its request
// to its final reply) its bytes stay in the socket, its close is set aside
// and broadcasts to it are held, so that it receives exactly what a server
// serving it alone would send, in the same order.
#include "protocol/Protocol.h"
#include "server/core/EventLoop.h"
#include "server/core/ExchangeTask.h"
#include "server/core/LoginLimits.h"
#include "server/core/LoginThrottle.h"
#include "server/core/SlotTable.h"
#include "server/core/WaitingLimit.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

class CAccountStore;

class CSessionHandler {
public:
    using LogLine = std::function<void(const std::string&)>;

    // acceptPause comes before each greeting, followUpPause before each
    // follow-up read of an exchange; limits guard against guessing and
    // against one address filling the room.
    CSessionHandler(ISlotTable& slots, CAccountStore& store, IEventLoop& loop, LogLine log,
                    std::chrono::milliseconds acceptPause, std::chrono::milliseconds followUpPause,
                    const SLoginLimits& limits = {});

    // A connection was accepted into nSlot; it is greeted after the pause.
    void OnSocketAccept(int nSlot);
    // Handles what has arrived on nSlot. True when it was a chat line that
    // filled the whole buffer, so more lines may be waiting.
    bool OnSocketReceive(int nSlot);
    // The peer of nSlot closed: the bytes still waiting are handled, then the
    // slot is released, when its wait ends if it is waiting.
    void OnSocketClose(int nSlot);

    // Sends the bytes to every occupied slot, in slot order.
    void Broadcast(const char* pBytes, int nLength);

private:
    struct CExchange;
    struct SConnection {
        int nSlot;
        std::intptr_t nSerial;
    };
    // A connection that waits; a free record has serial 0.
    struct SWait {
        std::intptr_t nSerial = 0;
        bool bClosed = false;
        std::string held;
    };

    CExchangeTask Greet(SConnection c);
    CExchangeTask Register(SConnection c, CExchange exchange);
    CExchangeTask LogIn(SConnection c, CExchange exchange);
    void Run(SConnection c, CExchangeTask task);
    void EndWait(SConnection c);
    bool IsWaiting(int nSlot) const;
    bool IsCurrent(SConnection c) const;
    SConnection Connection(int nSlot) const;

    auto AnswerTurn(SConnection c, std::uint32_t source, const std::string& id);
    void LoginFailed(std::uint32_t source, const std::string& id);
    void ArmSweep();
    void ArmDeadlines();
    void CloseOverdue();
    std::chrono::milliseconds Until(std::chrono::steady_clock::time_point when) const;

    void Read(int nSlot, CExchange& exchange);
    auto OkThenFollowUp(SConnection c, CExchange& exchange);
    void Relay(int nSlot, const CExchange& exchange);
    void Refuse(SConnection c);
    void Release(SConnection c);
    void AnnounceJoin(std::array<char, protocol::kJoinNoticeSize>& szId);

    ISlotTable& m_slots;
    CAccountStore& m_store;
    IEventLoop& m_loop;
    LogLine m_log;
    std::chrono::milliseconds m_acceptPause;
    std::chrono::milliseconds m_followUpPause;
    std::array<SWait, ISlotTable::kSlotCount> m_waits{};
    SLoginLimits m_limits;
    CLoginThrottle m_throttle;
    CWaitingLimit m_waitingLimit;
    // One timer each at most: the next end of a slowing, the next login deadline.
    bool m_bSweepArmed = false;
    bool m_bDeadlinesArmed = false;
};
