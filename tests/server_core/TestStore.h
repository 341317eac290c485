#pragma once
// Store set-up shared by the store and session tests.
#include "AccountStore.h"

#include <string>

// The cheapest Argon2id cost: hashes stay real but take microseconds.
constexpr CHashCost kCheapCost{8, 1, 1};

// What the server window does at every start-up.
inline void StartUp(CAccountStore& store)
{
    store.ProvisionAccounts();
    store.ResetAcceptFlags();
    store.ExportSnapshots();
    store.ClearRoster();
}

inline bool Register(CAccountStore& store, const std::string& id, const std::string& password)
{
    return store.CheckIdFree(id) && store.AcceptNewPassword(password);
}
