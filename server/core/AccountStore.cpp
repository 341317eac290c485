/*
 * Keeps accounts in numbered slots of "DATE.ini", where one slot number is the key to an ID, a
 * password hash and two accept flags. Changes go to the database and are then exported to snapshot
 * files, one line per slot, which the searches for IDs, free slots and known hashes read; a change
 * left unexported stays unseen by them. Registration goes through CheckIdFree, NewAccountCheck and
 * StoreAccount, login through LookUpUser, LoginCheck and AcceptLogin. Both end by adding the ID to
 * the roster file.
 */
#include "server/core/AccountStore.h"

#include "server/core/Credentials.h"
#include "server/core/ProfileFile.h"
#include "server/core/TextFile.h"

#include <algorithm>
#include <vector>

namespace {

using Folder = std::filesystem::path;

// A section of "DATE.ini" and the snapshot file that mirrors it.
struct SSection {
    std::string_view name;
    std::string_view file;
    // Selects ReadWhole instead of Read when the section is exported.
    bool bReadWhole;
};

constexpr std::string_view kDatabaseFile = "DATE.ini";
constexpr std::string_view kRosterFile = "login.txt";
constexpr std::string_view kTrue = "TRUE";
constexpr std::string_view kFalse = "FALSE";

// Stored hashes are longer than any ID, so passwords are read whole.
constexpr SSection kIds{"ID", "id.txt", false};
constexpr SSection kPasswords{"PASS", "pass.txt", true};
constexpr SSection kIdFlags{"IDOK?", "idok.txt", false};
constexpr SSection kPasswordFlags{"PASSOK?", "passok.txt", false};

std::string Key(int nSlot) { return std::to_string(nSlot); }

// Each call makes a separate object, so a Write and its Save must be made on the same one.
CProfileFile Database(const Folder& folder) { return CProfileFile(folder / kDatabaseFile); }

// The values of a snapshot file up to its first empty line, which marks the
// first free slot.
std::vector<std::string> UsedSlots(const Folder& folder, const SSection& section)
{
    auto lines = textfile::ReadLines(folder / section.file);
    // Used slots must follow each other from 0: lines "x1", "x2", "", "x4" give two used slots,
    // and "x4" is not seen.
    lines.erase(std::ranges::find(lines, ""), lines.end());
    return lines;
}

void ExportSection(const Folder& folder, const CProfileFile& db, const SSection& section)
{
    // One line is written for every slot, empty ones included, so that line k always belongs to
    // slot k.
    std::vector<std::string> lines;
    for (int k = 0; k < CAccountStore::kAccountSlots; ++k) {
        lines.push_back(section.bReadWhole
                            ? db.ReadWhole(section.name, Key(k)).value_or(CProfileFile::DefaultText())
                            : db.Read(section.name, Key(k)));
    }
    textfile::ReplaceLines(folder / section.file, lines);
}

void SetAccepted(const Folder& folder, const SSection& flags, int nSlot)
{
    CProfileFile db = Database(folder);
    db.Write(flags.name, Key(nSlot), kTrue);
    db.Save();
}

// All four values go into one rewrite, so an account is stored whole or not at all.
bool WriteAccount(const Folder& folder, int nSlot, const std::string& id, const std::string& hash)
{
    CProfileFile db = Database(folder);
    std::string key = Key(nSlot);
    db.Write(kIds.name, key, id);
    db.Write(kPasswords.name, key, hash);
    db.Write(kIdFlags.name, key, kTrue);
    db.Write(kPasswordFlags.name, key, kTrue);
    return db.Save();
}

} // namespace

CAccountStore::CAccountStore(std::filesystem::path folder, SHashCost cost)
    : m_folder(std::move(folder)), m_cost(cost)
{
}

void CAccountStore::ProvisionAccounts()
{
    CProfileFile db = Database(m_folder);
    bool bAdded = false;
    for (const SSection* section : {&kIds, &kPasswords}) {
        for (int k = 0; k < kAccountSlots; ++k) {
            // Only a missing key is filled; an existing value, even an empty one, is left alone,
            // so accounts survive a restart.
            if (!db.ReadWhole(section->name, Key(k)))
                bAdded |= db.Write(section->name, Key(k), "");
        }
    }
    if (bAdded)
        db.Save();
}

// With every flag back at "FALSE", the first look-up of an ID in this run answers FirstLogin and
// later ones LaterLogin.
void CAccountStore::ResetAcceptFlags()
{
    CProfileFile db = Database(m_folder);
    for (int k = 0; k < kAccountSlots; ++k) {
        db.Write(kIdFlags.name, Key(k), kFalse);
        db.Write(kPasswordFlags.name, Key(k), kFalse);
    }
    db.Save();
}

void CAccountStore::ExportSnapshots() const
{
    // All four snapshots are taken from one database object, so they agree with each other.
    CProfileFile db = Database(m_folder);
    for (const SSection* section : {&kIds, &kPasswords, &kIdFlags, &kPasswordFlags})
        ExportSection(m_folder, db, *section);
}

void CAccountStore::ClearRoster()
{
    m_roster.reset();
    textfile::ReplaceLines(m_folder / kRosterFile, {});
}

bool CAccountStore::CheckIdFree(std::string_view id) const { return FreeSlotFor(id).has_value(); }

// The slot a new account with this ID would take; nothing when the ID is
// unacceptable or taken, or every slot is used.
std::optional<int> CAccountStore::FreeSlotFor(std::string_view id) const
{
    if (!credentials::IsAcceptableId(id))
        return std::nullopt;
    auto used = UsedSlots(m_folder, kIds);
    // IDs are compared exactly, including case. Slots count from 0, so with three used the new
    // account gets slot 3.
    if (std::ranges::find(used, id) != used.end() || used.size() >= std::size_t{kAccountSlots})
        return std::nullopt;
    return static_cast<int>(used.size());
}

bool CAccountStore::HasFreeSlot() const
{
    return UsedSlots(m_folder, kIds).size() < std::size_t{kAccountSlots};
}

std::optional<CPasswordCheck> CAccountStore::NewAccountCheck(std::string_view password) const
{
    if (!credentials::IsAcceptablePassword(password))
        return std::nullopt;
    // The check receives its own copy of the password and the hashes known now; IsCurrent later
    // compares that list with the file.
    return CPasswordCheck::ForNewAccount(std::string(password), UsedSlots(m_folder, kPasswords),
                                         m_cost);
}

bool CAccountStore::IsCurrent(const CPasswordCheck& check) const
{
    // Any account stored since the check was made lengthens the list, and the check no longer
    // counts.
    return UsedSlots(m_folder, kPasswords) == check.Against();
}

bool CAccountStore::StoreAccount(std::string_view id, const CPasswordCheck& check)
{
    // The ID and the passwords are looked at again: another exchange may
    // have stored an account since this one checked them.
    const std::optional<int> nFreeSlot = FreeSlotFor(id);
    if (!check.Passed() || !IsCurrent(check) || !nFreeSlot)
        return false;
    const std::string strId(id);
    // A failed save returns here, before the roster or the snapshots mention the account.
    if (!WriteAccount(m_folder, *nFreeSlot, strId, check.Hash()))
        return false;
    m_roster.reset();
    textfile::AppendLine(m_folder / kRosterFile, strId);
    // Makes the slot count as used; without it the next registration would be given the same slot
    // and overwrite this account.
    ExportSnapshots();
    return true;
}

CAccountStore::SLookUp CAccountStore::LookUpUser(std::string_view id)
{
    auto ids = UsedSlots(m_folder, kIds);
    // Read to the end rather than to the first empty line, so line k stays the flag of slot k. The
    // file may be shorter than the ID list, hence the size test below.
    auto flags = textfile::ReadLines(m_folder / kIdFlags.file);
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const int nAccount = static_cast<int>(k);
        // A flag that is neither "TRUE" nor "FALSE" passes the slot over.
        if (ids[k] != id || k >= flags.size())
            continue;
        if (flags[k] == kTrue)
            return {ELookUpResult::LaterLogin, nAccount};
        if (flags[k] == kFalse) {
            SetAccepted(m_folder, kIdFlags, nAccount);
            // The search above reads the snapshot, so without this export the next look-up would
            // answer FirstLogin again.
            ExportIdFlags();
            return {ELookUpResult::FirstLogin, nAccount};
        }
    }
    // The number is then one past the last used slot, not an account: 3 when slots 0 to 2 are
    // used.
    return {ELookUpResult::NotRegistered, static_cast<int>(ids.size())};
}

CPasswordCheck CAccountStore::LoginCheck(int nAccount, std::string_view password) const
{
    // The hash comes straight from the database, not the snapshot, and may be absent.
    return CPasswordCheck::ForLogin(std::string(password),
                                    Database(m_folder).ReadWhole(kPasswords.name, Key(nAccount)));
}

// Call this only once the login check has passed; nothing here tests it.
void CAccountStore::AcceptLogin(int nAccount)
{
    SetAccepted(m_folder, kPasswordFlags, nAccount);
    m_roster.reset();
    // Each login appends the ID again. Repeats do not matter, since IsOnRoster only asks whether
    // the name occurs.
    textfile::AppendLine(m_folder / kRosterFile, Database(m_folder).Read(kIds.name, Key(nAccount)));
    ExportPasswordFlags();
}

bool CAccountStore::IsOnRoster(std::string_view name) const
{
    // The file is read once and kept until a method that writes it resets the copy.
    if (!m_roster)
        m_roster = textfile::ReadLines(m_folder / kRosterFile);
    return std::ranges::find(*m_roster, name) != m_roster->end();
}

void CAccountStore::ExportIdFlags() const { ExportSection(m_folder, Database(m_folder), kIdFlags); }

void CAccountStore::ExportPasswordFlags() const
{
    ExportSection(m_folder, Database(m_folder), kPasswordFlags);
}
