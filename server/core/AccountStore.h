#pragma once
// The server's accounts, their accept flags and the roster of IDs that
// completed a login or registration since start-up. Everything lives in files
// of one folder and is read afresh by every operation. Nothing of one
// exchange is kept between its steps, so exchanges may overlap: the hashing
// runs apart (CPasswordCheck), and each write checks again what it relies on.
#include "server/core/PasswordCheck.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CAccountStore {
public:
    enum class ELookUpResult { NotRegistered, FirstLogin, LaterLogin };

    static constexpr int kAccountSlots = 21;

    // folder holds "DATE.ini", the four snapshot files and "login.txt".
    explicit CAccountStore(std::filesystem::path folder, SHashCost cost = {});

    // Start-up, in this order.
    void ProvisionAccounts();
    void ResetAcceptFlags();
    void ExportSnapshots() const;
    void ClearRoster();

    // The account a login names, and whether this is its first since start-up.
    struct SLookUp {
        ELookUpResult result;
        int nAccount;
    };

    // Registration: CheckIdFree; NewAccountCheck, run anywhere; StoreAccount.
    bool CheckIdFree(std::string_view id) const;
    // Nothing when the password can never be stored.
    std::optional<CPasswordCheck> NewAccountCheck(std::string_view password) const;
    // True while the stored passwords are still those the check was made against.
    bool IsCurrent(const CPasswordCheck& check) const;
    // Stores the account whole, adds it to the roster and rewrites the
    // snapshots. False, with nothing written, unless the check passed and is
    // current and the ID is still free.
    bool StoreAccount(std::string_view id, const CPasswordCheck& check);

    // Login: LookUpUser; unless NotRegistered, LoginCheck, run anywhere;
    // AcceptLogin when it passed.
    SLookUp LookUpUser(std::string_view id);
    CPasswordCheck LoginCheck(int nAccount, std::string_view password) const;
    void AcceptLogin(int nAccount);

    bool IsOnRoster(std::string_view name) const;
    // Whether a registration could still find a slot for its account.
    bool HasFreeSlot() const;

    void ExportIdFlags() const;
    void ExportPasswordFlags() const;

private:
    std::optional<int> FreeSlotFor(std::string_view id) const;

    // The roster as last read; dropped whenever this store writes the file.
    mutable std::optional<std::vector<std::string>> m_roster;
    std::filesystem::path m_folder;
    SHashCost m_cost;
};
