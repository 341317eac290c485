#pragma once
// What the kill-and-restart test knows about the accounts of one folder:
// every registration it tried, which of them got their final "ok", and the
// stored hash of each account once it has been seen in "DATE.ini". A killed
// server may have stored an account whose "ok" never left; such an account
// may stay, but nothing may ever change or lose an account once stored.
#include "Account.h"
#include "DatabaseShape.h"

#include <map>
#include <random>
#include <string>
#include <vector>

class CAccountLedger {
public:
    // A fresh account, unique within the test, recorded as tried.
    SAccount NewAccount(std::mt19937_64& rng);
    void Confirm(const std::string& id);

    std::vector<SAccount> Confirmed() const;
    int TriedCount() const { return static_cast<int>(m_entries.size()); }
    int ConfirmedCount() const;
    int StoredCount() const;

    // Compares the database with what is known and learns the hashes of
    // accounts seen for the first time. One line per disagreement.
    std::vector<std::string> Check(const SDatabaseShape& shape);

private:
    struct SEntry {
        std::string password;
        bool bConfirmed = false;
        std::string storedHash;
    };
    void CheckRow(int nSlot, const SAccountRow& row, std::vector<std::string>& problems);

    std::map<std::string, SEntry> m_entries;
    static inline int s_nNext = 0;
};
