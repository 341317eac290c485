/*
 * Keeps a model of the accounts a database should hold and compares each reading of the file with
 * it. An entry starts as tried, may become confirmed, and gains its stored hash when Check first
 * meets it in a row. That hash stays in the entry, so later calls of Check can tell whether it
 * changed or the account disappeared.
 */
#include "AccountLedger.h"

#include "protocol/Cp932.h"

#include <set>

namespace {

constexpr std::string_view kHashMarker = "$argon2id$";

} // namespace

// The counter is shared by all ledgers of the process, so IDs do not repeat between them. Number 0
// gives "user0" and number 1 the full-width kind.
SAccount CAccountLedger::NewAccount(std::mt19937_64& rng)
{
    // Every other ID is full-width, so both kinds live through the kills.
    const int n = s_nNext++;
    const std::string id = (n % 2 ? SJ("会員") : std::string("user")) + std::to_string(n);
    const std::string password = "pw" + std::to_string(n) + "-" + std::to_string(rng() % 1000000);
    m_entries[id] = {password, false, {}};
    return {id, password};
}

// The ID must come from NewAccount; at throws for an unknown one.
void CAccountLedger::Confirm(const std::string& id) { m_entries.at(id).bConfirmed = true; }

std::vector<SAccount> CAccountLedger::Confirmed() const
{
    std::vector<SAccount> accounts;
    for (const auto& [id, entry] : m_entries) {
        if (entry.bConfirmed)
            accounts.push_back({id, entry.password});
    }
    return accounts;
}

int CAccountLedger::ConfirmedCount() const { return static_cast<int>(Confirmed().size()); }

int CAccountLedger::StoredCount() const
{
    int n = 0;
    for (const auto& [id, entry] : m_entries)
        n += !entry.storedHash.empty();
    return n;
}

// A shape whose sections could not be read whole has no rows, and every confirmed or stored
// account then counts as lost.
std::vector<std::string> CAccountLedger::Check(const SDatabaseShape& shape)
{
    std::vector<std::string> problems;
    std::set<std::string> present;
    const auto used = shape.Used();
    for (int k = 0; k < static_cast<int>(used.size()); ++k) {
        if (!present.insert(used[static_cast<std::size_t>(k)].id).second)
            problems.push_back("ID stored twice: " + used[static_cast<std::size_t>(k)].id);
        CheckRow(k, used[static_cast<std::size_t>(k)], problems);
    }
    for (const auto& [id, entry] : m_entries) {
        // Runs after the rows, when present is complete. An account that was only tried may be
        // absent; one confirmed or seen stored may not.
        if ((entry.bConfirmed || !entry.storedHash.empty()) && !present.count(id))
            problems.push_back("account lost: " + id);
    }
    return problems;
}

void CAccountLedger::CheckRow(int nSlot, const SAccountRow& row, std::vector<std::string>& problems)
{
    const std::string where = "slot " + std::to_string(nSlot) + ": ";
    auto found = m_entries.find(row.id);
    if (found == m_entries.end()) {
        problems.push_back(where + "an ID nobody registered: " + row.id);
        return;
    }
    SEntry& entry = found->second;
    // Searching backwards from position 0 tests just the start of the string. A password without
    // the marker is reported and never learned as the hash.
    if (row.password.rfind(kHashMarker, 0) != 0)
        problems.push_back(where + "a password that is not a hash: " + row.password);
    else if (entry.storedHash.empty())
        entry.storedHash = row.password;
    else if (entry.storedHash != row.password)
        problems.push_back(where + "the stored hash changed for " + row.id);
}
