#pragma once
// The tenth connection: for as long as its phase lasts, it connects, runs
// the phase's steps and closes, again and again.
#include "Phases.h"
#include "Wire.h"

#include <atomic>
#include <string>

// The registration or login steps on a new connection, from its greeting;
// true on the final "ok".
bool Register(CWire& wire, const std::string& id, const std::string& password);
bool LogIn(CWire& wire, const std::string& id, const std::string& password);

class CChurner {
public:
    // The account the login phase logs in with.
    static constexpr const char* kMemberId = "member";
    static constexpr const char* kMemberPassword = "memberpw";

    explicit CChurner(const CServer& server) : m_server(server) {}

    // Registers the member account; false when the server refused it.
    bool RegisterMember();
    // Runs the phase's rounds until stop is set, finishing the round under
    // way; returns the rounds that succeeded and counts those that failed.
    int Run(Phase phase, const std::atomic<bool>& stop, int& nFailed);

private:
    bool Round(Phase phase);

    CServer m_server;
    int m_nRegistered = 0;
};
