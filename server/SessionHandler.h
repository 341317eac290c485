#pragma once
// Everything the server does with bytes a client sends: the registration and
// login exchanges, run whole inside one call, and the chat relay.
#include "Protocol.h"
#include "SlotTable.h"

#include <array>
#include <chrono>
#include <functional>
#include <string>

class CAccountStore;

class CSessionHandler {
public:
    using LogLine = std::function<void(const std::string&)>;

    // pause is the wait before each follow-up read of an exchange.
    CSessionHandler(ISlotTable& slots, CAccountStore& store, LogLine log,
                    std::chrono::milliseconds pause);

    // Handles what has arrived on nSlot. True when it was a chat line that
    // filled the whole buffer, so more lines may be waiting.
    bool OnSocketReceive(int nSlot);

    // Sends the bytes to every occupied slot, in slot order.
    void Broadcast(const char* pBytes, int nLength);

private:
    struct CExchange;
    // A NUL-terminated ID; turned into the join notice in place.
    using IdField = std::array<char, protocol::kJoinNoticeSize>;

    void Read(int nSlot, CExchange& exchange);
    void FollowUpRead(int nSlot, CExchange& exchange);
    void Register(int nSlot, CExchange& exchange);
    void LogIn(int nSlot, CExchange& exchange);
    void Relay(int nSlot, const CExchange& exchange);
    void Refuse(int nSlot);
    void AnnounceJoin(IdField& szId);

    ISlotTable& m_slots;
    CAccountStore& m_store;
    LogLine m_log;
    std::chrono::milliseconds m_pause;
    IdField m_szEntryId{};
    IdField m_szLoginId{};
};
