#pragma once
// Store set-up shared by the store and session tests.
#include "server/core/AccountStore.h"

#include <string>

// The cheapest Argon2id cost: hashes stay real but take microseconds.
constexpr SHashCost kCheapCost{8, 1, 1};

// What the server window does at every start-up.
inline void StartUp(CAccountStore& store)
{
    store.ProvisionAccounts();
    store.ResetAcceptFlags();
    store.ExportSnapshots();
    store.ClearRoster();
}

// The store's steps of a registration and a login run straight after one
// another, the hashing on this thread.
inline bool Register(CAccountStore& store, const std::string& id, const std::string& password)
{
    if (!store.CheckIdFree(id))
        return false;
    auto check = store.NewAccountCheck(password);
    if (!check)
        return false;
    check->Run();
    return store.StoreAccount(id, *check);
}

inline bool CheckPassword(CAccountStore& store, int nAccount, const std::string& password)
{
    CPasswordCheck check = store.LoginCheck(nAccount, password);
    check.Run();
    if (check.Passed())
        store.AcceptLogin(nAccount);
    return check.Passed();
}
