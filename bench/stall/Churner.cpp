#include "Churner.h"

#include "protocol/Protocol.h"

#include <chrono>
#include <thread>

namespace {

using Clock = CWire::Clock;
// Generous: a server that serves one exchange at a time makes the nine wait in turn.
constexpr auto kStepTimeout = std::chrono::seconds(60);
// A reconnect a moment after the close, as a person's client makes it: the
// server must have freed the slot, or the newcomer is the eleventh.
constexpr auto kBetweenRounds = std::chrono::milliseconds(50);

bool Step(CWire& wire, std::string_view message)
{
    wire.Send(message);
    return wire.AwaitReply(Clock::now() + kStepTimeout) == protocol::kOk;
}

} // namespace

bool Register(CWire& wire, const std::string& id, const std::string& password)
{
    return wire.AwaitGreeting(Clock::now() + kStepTimeout) && Step(wire, protocol::kEntryRequest) &&
           Step(wire, id) && Step(wire, password);
}

bool LogIn(CWire& wire, const std::string& id, const std::string& password)
{
    return wire.AwaitGreeting(Clock::now() + kStepTimeout) && Step(wire, protocol::kLoginRequest) &&
           Step(wire, protocol::UserMessage(id)) && Step(wire, protocol::PasswordMessage(password));
}

bool CChurner::RegisterMember()
{
    CWire wire(m_server);
    return Register(wire, kMemberId, kMemberPassword);
}

int CChurner::Run(Phase phase, const std::atomic<bool>& stop, int& nFailed)
{
    int nRounds = 0;
    nFailed = 0;
    while (!stop.load()) {
        std::this_thread::sleep_for(kBetweenRounds);
        if (Round(phase))
            ++nRounds;
        else
            ++nFailed;
    }
    return nRounds;
}

bool CChurner::Round(Phase phase)
{
    CWire wire(m_server);
    switch (phase) {
    case Phase::Quiet:
        return false;
    case Phase::Greet:
        return wire.AwaitGreeting(Clock::now() + kStepTimeout);
    case Phase::LogIn:
        return LogIn(wire, kMemberId, kMemberPassword);
    case Phase::Register: {
        const std::string id = "r" + std::to_string(++m_nRegistered);
        return Register(wire, id, "rp" + id);
    }
    }
    return false;
}
