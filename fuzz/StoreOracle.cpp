/*
 * Reads the store's files afresh and fails a check at the first broken rule. DATE.ini is parsed
 * first and serves as the reference for the four snapshot files. The ID list from its snapshot is
 * then checked against the passwords by slot and against the roster by name. What passed is
 * returned for the caller to compare with the handler's answers.
 */
#include "StoreOracle.h"

#include "FuzzCheck.h"
#include "protocol/Cp932.h"
#include "server/core/Credentials.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace {

constexpr int kAccountSlots = 21;
constexpr std::size_t kReadLimit = 19;

struct CSnapshot {
    const char* section;
    const char* file;
    bool bWhole; // stored hashes are longer than the 19-byte read
};

constexpr CSnapshot kIds{"ID", "id.txt", false};
constexpr CSnapshot kPasswords{"PASS", "pass.txt", true};
constexpr CSnapshot kIdFlags{"IDOK?", "idok.txt", false};
constexpr CSnapshot kPasswordFlags{"PASSOK?", "passok.txt", false};

// The store ends every line with CR LF and never writes a bare LF.
std::vector<std::string> CrLfLines(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    // Bytes left after the last CR LF would be an unfinished line. An empty file passes and has no
    // lines.
    FUZZ_CHECK(start == bytes.size());
    for (const auto& line : lines)
        FUZZ_CHECK(line.find('\n') == std::string::npos);
    return lines;
}

// "DATE.ini" as the store writes it: "[section]" lines, then "key=value"
// lines; the first of equal names counts, as in a profile read.
using Database = std::map<std::string, std::map<std::string, std::string>>;

Database ReadDatabase(const std::filesystem::path& path)
{
    Database db;
    std::map<std::string, std::string>* section = nullptr;
    for (const auto& line : CrLfLines(path)) {
        if (line.starts_with('[') && line.ends_with(']')) {
            // A repeated section name goes on filling the first section. The pointer stays valid
            // because a map does not move its entries.
            section = &db.try_emplace(line.substr(1, line.size() - 2)).first->second;
            continue;
        }
        // Only the first equals sign splits, so a value may contain more of them. A key before any
        // section fails the check.
        std::size_t eq = line.find('=');
        FUZZ_CHECK(section && eq != std::string::npos);
        section->try_emplace(line.substr(0, eq), line.substr(eq + 1));
    }
    return db;
}

// A missing key reads as the default text; values but passwords are cut.
std::string Value(const Database& db, const CSnapshot& snapshot, int k)
{
    static const std::string missing = SJ("エラー");
    auto section = db.find(snapshot.section);
    if (section == db.end() || !section->second.contains(std::to_string(k)))
        return missing;
    const std::string& value = section->second.at(std::to_string(k));
    // A 25-byte ID is compared by its first 19 bytes, while a password hash is compared whole.
    return snapshot.bWhole ? value : value.substr(0, kReadLimit);
}

std::vector<std::string> CheckSnapshot(const std::filesystem::path& folder, const Database& db,
                                       const CSnapshot& snapshot)
{
    std::vector<std::string> lines = CrLfLines(folder / snapshot.file);
    FUZZ_CHECK(lines.size() == kAccountSlots);
    // Line k of the snapshot, counted from 0, belongs to key k of the section, so keys 0 to 20 are
    // compared.
    for (int k = 0; k < kAccountSlots; ++k)
        FUZZ_CHECK(lines[k] == Value(db, snapshot, k));
    return lines;
}

void CheckFlags(const std::vector<std::string>& flags)
{
    for (const auto& flag : flags)
        FUZZ_CHECK(flag == "TRUE" || flag == "FALSE");
}

} // namespace

CStoreFiles CheckStore(const std::filesystem::path& folder)
{
    Database db = ReadDatabase(folder / "DATE.ini");
    std::vector<std::string> ids = CheckSnapshot(folder, db, kIds);
    std::vector<std::string> passwords = CheckSnapshot(folder, db, kPasswords);
    // A missing flag key reads as the default text, which may match the snapshot but fails here.
    CheckFlags(CheckSnapshot(folder, db, kIdFlags));
    CheckFlags(CheckSnapshot(folder, db, kPasswordFlags));

    CStoreFiles files;
    // The used slots end at the first empty line; IDs after it would not be counted.
    files.ids.assign(ids.begin(), std::ranges::find(ids, ""));
    std::set<std::string> distinct(files.ids.begin(), files.ids.end());
    FUZZ_CHECK(distinct.size() == files.ids.size());
    for (std::size_t k = 0; k < files.ids.size(); ++k) {
        FUZZ_CHECK(credentials::IsAcceptableId(files.ids[k]));
        // ids and passwords share the slot number, so index k names the same account in both.
        FUZZ_CHECK(!passwords[k].empty());
    }
    files.roster = CrLfLines(folder / "login.txt");
    for (const auto& id : files.roster)
        FUZZ_CHECK(distinct.contains(id));
    return files;
}
