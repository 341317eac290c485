#pragma once
// What must hold of the account store's files after every step, read from
// the files themselves rather than through the store.
#include <filesystem>
#include <string>
#include <vector>

struct CStoreFiles {
    std::vector<std::string> ids;    // the used slots of "id.txt", in order
    std::vector<std::string> roster; // the lines of "login.txt"
};

// The snapshots mirror "DATE.ini" line for line; the used IDs are distinct
// and acceptable, each with a stored password; the flags are "TRUE" or
// "FALSE"; every roster entry is a registered ID.
CStoreFiles CheckStore(const std::filesystem::path& folder);
