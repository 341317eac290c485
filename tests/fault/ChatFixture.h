#pragma once
// The in-process server with accounts stored beforehand, and clients that
// log in and chat through it: the ground for the load and abuse tests.
#include "Account.h"
#include "InProcessServer.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class ChatFixture : public InProcessServerTest {
protected:
    // Long enough for a client thread to answer within an exchange.
    static constexpr std::chrono::milliseconds kAnswerPause{100};

    struct STalker {
        SAccount account;
        std::unique_ptr<CRawClient> pClient;
    };

    // "prefix0", "prefix1", ... with passwords of their own.
    static std::vector<SAccount> Numbered(const std::string& prefix, int nCount);

    // Stores the accounts before the server starts, with their passwords as
    // typed (the store accepts those), so that logins cost no hash.
    void SeedAccounts(const std::vector<SAccount>& accounts);

    // A login with the user message and the password, run beside the
    // server; every hearer (the client included) then takes the join notice.
    void LogIn(CRawClient& client, const SAccount& account,
               const std::vector<CRawClient*>& hearers);

    // Each sender sends one frame tagged with tag; every receiver gets all
    // of them whole, in one and the same order, and nothing else. Returns
    // the bytes in that order.
    std::string ChatRound(const std::vector<STalker*>& senders,
                          const std::vector<CRawClient*>& receivers, const std::string& tag);
};
