#pragma once
// One password check, carrying everything it needs, so that its hashing can
// run on a worker thread while the store goes on serving others: a new
// account's password against every stored one (and its own hash when it
// clashes with none), or a login's password against its account's.
#include "server/core/PasswordHasher.h"

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

class CPasswordCheck {
public:
    // A new account: passes when password verifies against none of stored.
    static CPasswordCheck ForNewAccount(std::string password, std::vector<std::string> stored,
                                        SHashCost cost);
    // A login: passes when password verifies against stored; nothing stored
    // (no such key) never passes.
    static CPasswordCheck ForLogin(std::string password, std::optional<std::string> stored);

    // The hashing; a requested stop leaves the check failed.
    void Run(std::stop_token stop = {});

    bool Passed() const { return m_bPassed; }
    // A new account's hash to store; empty for a login.
    const std::string& Hash() const { return m_strHash; }
    // The stored values the check was made against.
    const std::vector<std::string>& Against() const { return m_stored; }

private:
    std::string m_strPassword;
    std::vector<std::string> m_stored;
    std::optional<CPasswordHasher> m_newAccountHasher;
    bool m_bPassed = false;
    std::string m_strHash;
};
