#pragma once
// "DATE.ini" read strictly, as a crash could have left it: the four sections
// once each, keys 0 to 20 once in each, CR LF line ends, nothing else.
#include <filesystem>
#include <string>
#include <vector>

struct SAccountRow {
    std::string id;
    std::string password;
    std::string idAccepted;
    std::string passwordAccepted;
};

struct SDatabaseShape {
    // What is wrong, one line each; empty for a whole database.
    std::vector<std::string> problems;
    // Key k's values at index k; all 21 only when nothing is wrong.
    std::vector<SAccountRow> rows;

    // The rows from slot 0 up to the first without an ID.
    std::vector<SAccountRow> Used() const;
};

SDatabaseShape ReadDatabaseShape(const std::filesystem::path& file);
