/*
 * Reads the account file strictly and reports each departure from the expected shape as one line
 * of text. The bytes are split into lines, CParser sorts the lines into sections, and Finish turns
 * the sections into rows. Problems from splitting are handed to the parser, so a single one at
 * either stage leaves the rows empty. CheckRows then judges the contents of the rows and adds to
 * the same list.
 */
#include "DatabaseShape.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>

namespace {

constexpr int kKeys = 21;
constexpr std::array<const char*, 4> kSections{"ID", "PASS", "IDOK?", "PASSOK?"};

using Section = std::map<int, std::string>;

// The key of a "k=value" line when k is 0 to 20 written plainly, else -1.
int KeyOf(const std::string& line)
{
    // Without '=' the whole line becomes the key and is refused below. "7" and "20" pass, while
    // "07", "21" and "100" give -1; the limit of two digits also keeps stoi from overflowing.
    const std::size_t eq = line.find('=');
    const std::string key = line.substr(0, eq);
    const bool bDigits = !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
    const bool bPlainNumber = bDigits && key.size() <= 2 && (key.size() == 1 || key[0] != '0');
    if (eq == std::string::npos || !bPlainNumber)
        return -1;
    const int k = std::stoi(key);
    return k < kKeys ? k : -1;
}

// Only text closed by CR LF becomes a line: "a\r\nb" yields "a" and a problem naming "b". A lone
// CR or LF does not split, so it stays inside its line and is found by the second loop.
std::vector<std::string> SplitCrLf(const std::string& bytes, std::vector<std::string>& problems)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    if (start != bytes.size())
        problems.push_back("unterminated last line: " + bytes.substr(start));
    for (const auto& line : lines) {
        if (line.find_first_of("\r\n") != std::string::npos)
            problems.push_back("stray line break in: " + line);
    }
    return lines;
}

// Take is called for each line in file order, then Finish once. The current section decides where
// a key belongs; it points into m_sections, whose nodes stay in place as a std::map grows.
class CParser {
public:
    explicit CParser(std::vector<std::string> problems) : m_problems(std::move(problems)) {}

    void Take(const std::string& line)
    {
        // The length test keeps "[]" from opening a section without a name.
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            Open(line.substr(1, line.size() - 2));
            return;
        }
        const int k = KeyOf(line);
        // The tests run from left to right: a line before the first header or with a bad key never
        // reaches emplace. For a repeated key emplace fails and the first value stays. The value
        // is all that follows the first '=', and may be empty.
        if (!m_pCurrent || k < 0 || !m_pCurrent->emplace(k, line.substr(line.find('=') + 1)).second)
            m_problems.push_back("foreign line: " + line);
    }

    SDatabaseShape Finish()
    {
        for (const char* name : kSections) {
            // Indexing creates a section that never appeared, so it is reported as holding 0 keys.
            // Keys are distinct and within 0 to 20, so a size of 21 means that none is missing.
            if (m_sections[name].size() != kKeys)
                m_problems.push_back(std::string("section ") + name + " holds " +
                                     std::to_string(m_sections[name].size()) + " keys");
        }
        SDatabaseShape shape{m_problems, {}};
        // With no problems every section has all its keys, so the lookups below add nothing.
        if (shape.problems.empty()) {
            for (int k = 0; k < kKeys; ++k)
                shape.rows.push_back({m_sections["ID"][k], m_sections["PASS"][k],
                                      m_sections["IDOK?"][k], m_sections["PASSOK?"][k]});
        }
        return shape;
    }

private:
    void Open(const std::string& name)
    {
        const bool bKnown = std::find(kSections.begin(), kSections.end(), name) != kSections.end();
        if (!bKnown || m_sections.count(name)) {
            m_problems.push_back("foreign or repeated section: [" + name + "]");
            // The lines under a refused header count as foreign too, which keeps a repeated
            // section from mixing with the first.
            m_pCurrent = nullptr;
            return;
        }
        m_pCurrent = &m_sections[name];
    }

    std::vector<std::string> m_problems;
    std::map<std::string, Section> m_sections;
    Section* m_pCurrent = nullptr;
};

// Rows that no whole write can produce.
void CheckRows(SDatabaseShape& shape)
{
    // Accounts must fill the slots from 0 without a gap: if row 2 has no ID and row 3 has one, row
    // 3 is reported.
    bool bFreeSeen = false;
    for (int k = 0; k < static_cast<int>(shape.rows.size()); ++k) {
        const SAccountRow& row = shape.rows[static_cast<std::size_t>(k)];
        const std::string where = "key " + std::to_string(k) + ": ";
        for (const std::string* flag : {&row.idAccepted, &row.passwordAccepted}) {
            if (*flag != "TRUE" && *flag != "FALSE")
                shape.problems.push_back(where + "flag " + *flag);
        }
        if (row.id.empty() != row.password.empty())
            shape.problems.push_back(where + "an ID without a password or the reverse");
        if (!row.id.empty() && bFreeSeen)
            shape.problems.push_back(where + "an account after a free slot");
        bFreeSeen |= row.id.empty();
    }
}

} // namespace

std::vector<SAccountRow> SDatabaseShape::Used() const
{
    std::vector<SAccountRow> used;
    for (const auto& row : rows) {
        // An account behind a gap is left out here; CheckRows is what reports it.
        if (row.id.empty())
            break;
        used.push_back(row);
    }
    return used;
}

SDatabaseShape ReadDatabaseShape(const std::filesystem::path& file)
{
    // Binary mode keeps CR LF as it stands in the file, which the split relies on.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {{file.filename().string() + " is missing"}, {}};
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> problems;
    const std::vector<std::string> lines = SplitCrLf(bytes, problems);
    CParser parser(std::move(problems));
    for (const auto& line : lines)
        parser.Take(line);
    SDatabaseShape shape = parser.Finish();
    CheckRows(shape);
    return shape;
}
