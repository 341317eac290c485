#pragma once
// The server's accounts, their accept flags and the roster of IDs that
// completed a login or registration since start-up. Everything lives in files
// of one folder and is read afresh by every operation; only the values that
// carry one exchange from its first step to its second are kept in memory.
#include "PasswordHasher.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CAccountStore {
public:
    enum class LookUpResult { NotRegistered, FirstLogin, LaterLogin };

    static constexpr int kAccountSlots = 21;

    // folder holds "DATE.ini", the four snapshot files and "login.txt".
    explicit CAccountStore(std::filesystem::path folder, CHashCost cost = {});

    // Start-up, in this order.
    void ProvisionAccounts();
    void ResetAcceptFlags();
    void ExportSnapshots() const;
    void ClearRoster();

    // Registration: CheckIdFree, then AcceptNewPassword when it said true.
    bool CheckIdFree(std::string_view id);
    bool AcceptNewPassword(std::string_view password);

    // Login: LookUpUser, then CheckPassword unless it said NotRegistered.
    LookUpResult LookUpUser(std::string_view id);
    bool CheckPassword(std::string_view password);

    bool IsOnRoster(std::string_view name) const;

    void ExportIdFlags() const;
    void ExportPasswordFlags() const;

private:
    // The roster as last read; dropped whenever this store writes the file.
    mutable std::optional<std::vector<std::string>> m_roster;
    std::filesystem::path m_folder;
    CPasswordHasher m_hasher;
    std::string m_strPendingId;
    int m_nFreeSlot = -1;
    int m_nAccountIndex = 0;
};
