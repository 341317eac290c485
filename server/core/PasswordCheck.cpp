/*
 * Each factory moves its data into the check, and whether m_newAccountHasher is set tells Run
 * which kind of check it has.
 */
#include "server/core/PasswordCheck.h"

#include "server/core/HeapTrimGuard.h"

CPasswordCheck CPasswordCheck::ForNewAccount(std::string password,
                                             std::vector<std::string> stored, SHashCost cost)
{
    CPasswordCheck check;
    check.m_strPassword = std::move(password);
    check.m_stored = std::move(stored);
    check.m_newAccountHasher.emplace(cost);
    return check;
}

CPasswordCheck CPasswordCheck::ForLogin(std::string password, std::optional<std::string> stored)
{
    CPasswordCheck check;
    check.m_strPassword = std::move(password);
    if (stored)
        check.m_stored.push_back(std::move(*stored));
    return check;
}

void CPasswordCheck::Run(std::stop_token stop)
{
    const CHeapTrimGuard trim;
    m_bPassed = false;
    if (!m_newAccountHasher) {
        // The empty test has to come first, since front() on an empty vector is undefined.
        m_bPassed = !m_stored.empty() && CPasswordHasher::Verify(m_strPassword, m_stored.front());
        return;
    }
    // A new account may not share its password with an existing one.
    for (const auto& stored : m_stored) {
        // Stop is polled between verifications, so one already begun runs to its end. Returning
        // here keeps the false set at the top.
        if (stop.stop_requested() || CPasswordHasher::Verify(m_strPassword, stored))
            return;
    }
    m_strHash = m_newAccountHasher->Hash(m_strPassword);
    m_bPassed = true;
}
