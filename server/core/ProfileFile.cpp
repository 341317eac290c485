/*
 * Finds and edits keys in an INI file held as a vector of lines. A lookup takes two steps,
 * FindSection for the header and FindKey for the lines below it, with npos passed along as "not
 * found". Line numbers are searched anew on each call, since an insert in Write shifts the lines
 * after it. Changes stay in memory until Save.
 */
#include "server/core/ProfileFile.h"

#include "protocol/Cp932.h"
#include "server/core/TextFile.h"

#include <algorithm>

namespace {

constexpr auto npos = std::string::npos;

std::string_view Trimmed(std::string_view s)
{
    std::size_t first = s.find_first_not_of(" \t");
    // Without this return, a blank string would carry npos into the arithmetic below.
    if (first == npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Section and key names match regardless of ASCII case, as in Windows.
bool SameName(std::string_view a, std::string_view b)
{
    // Taking unsigned char keeps bytes from 0x80 up positive; they compare unchanged.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// The name of a "[name]" header line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = Trimmed(line);
    std::size_t close = line.find(']');
    if (line.empty() || line.front() != '[' || close == npos)
        return std::nullopt;
    // For "[abc]" close is 4, so this takes 3 characters from index 1. Text after the first ']' is
    // ignored.
    return line.substr(1, close - 1);
}

std::optional<std::string_view> KeyName(std::string_view line)
{
    std::size_t eq = line.find('=');
    if (eq == npos)
        return std::nullopt;
    return Trimmed(line.substr(0, eq));
}

std::string KeyLine(std::string_view key, std::string_view value)
{
    return std::string(key).append("=").append(value);
}

} // namespace

CProfileFile::CProfileFile(std::filesystem::path path)
    : m_path(std::move(path)), m_lines(textfile::ReadLines(m_path))
{
}

const std::string& CProfileFile::DefaultText()
{
    static const std::string s = SJ("エラー");
    return s;
}

std::string CProfileFile::Read(std::string_view section, std::string_view key) const
{
    auto value = ReadWhole(section, key);
    // A key that exists with nothing after its '=' yields empty text, not the default.
    return value ? value->substr(0, kReadLimit) : DefaultText();
}

std::optional<std::string> CProfileFile::ReadWhole(std::string_view section,
                                                   std::string_view key) const
{
    std::size_t line = FindKey(FindSection(section), key);
    if (line == npos)
        return std::nullopt;
    // FindKey accepts only lines with '=', so find succeeds here. Only the name is trimmed: "k =
    // a=b" has key "k" and value " a=b".
    return m_lines[line].substr(m_lines[line].find('=') + 1);
}

bool CProfileFile::Write(std::string_view section, std::string_view key, std::string_view value)
{
    if (value.find_first_of("\r\n") != npos)
        return false;
    std::size_t header = FindSection(section);
    if (header == npos) {
        m_lines.push_back("[" + std::string(section) + "]");
        m_lines.push_back(KeyLine(key, value));
        return true;
    }
    std::size_t line = FindKey(header, key);
    // The whole line is rebuilt, so the caller's spelling of the key replaces the one in the file.
    if (line != npos)
        m_lines[line] = KeyLine(key, value);
    else
        m_lines.insert(m_lines.begin() + EndOfSection(header), KeyLine(key, value));
    return true;
}

bool CProfileFile::Save() const { return textfile::ReplaceLines(m_path, m_lines); }

std::size_t CProfileFile::FindSection(std::string_view section) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        auto name = SectionName(m_lines[i]);
        // With duplicate headers the first one wins, and keys under a later one are not found.
        if (name && SameName(*name, section))
            return i;
    }
    return npos;
}

std::size_t CProfileFile::FindKey(std::size_t sectionLine, std::string_view key) const
{
    if (sectionLine == npos)
        return npos;
    std::size_t end = EndOfSection(sectionLine);
    for (std::size_t i = sectionLine + 1; i < end; ++i) {
        auto name = KeyName(m_lines[i]);
        if (name && SameName(*name, key))
            return i;
    }
    return npos;
}

// One past the last non-blank line of the section, where a new key goes.
std::size_t CProfileFile::EndOfSection(std::size_t sectionLine) const
{
    // With the header at 0, "a=1" at 1, a blank at 2 and "[b]" at 3, the result is 2, so a new key
    // lands above the blank line.
    std::size_t end = sectionLine + 1;
    for (std::size_t i = end; i < m_lines.size() && !SectionName(m_lines[i]); ++i) {
        if (!Trimmed(m_lines[i]).empty())
            end = i + 1;
    }
    return end;
}
