// The INI reader and writer on arbitrary file contents. For every section
// and key the store uses or the file names: a read is the whole value cut to
// 19 bytes or the default text; a write is read back and touches no other
// value; a save and a fresh load give every value back unchanged.
#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "server/core/ProfileFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Probe = std::pair<std::string, std::string>;
using Values = std::vector<std::optional<std::string>>;

constexpr std::size_t kMaxNamesFromFile = 6;
constexpr std::size_t kMaxWrites = 6;

// A name that a write and a later lookup are sure to treat alike: no
// bracket, equals sign or control byte, no blank at either end.
bool IsPlainName(std::string_view name)
{
    if (name.empty() || name.front() == ' ' || name.back() == ' ')
        return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == '[' || c == ']' || c == '=')
            return false;
    }
    return true;
}

// Section names of "[name]" lines and key names of "key=value" lines, a few each.
std::pair<std::set<std::string>, std::set<std::string>> NamesIn(std::string_view bytes)
{
    std::set<std::string> sections{"ID", "PASS", "IDOK?", "PASSOK?"};
    std::set<std::string> keys{"0", "1", "20", "21"};
    while (!bytes.empty()) {
        std::string_view line = bytes.substr(0, bytes.find('\n'));
        bytes.remove_prefix(std::min(bytes.size(), line.size() + 1));
        std::size_t close = line.find(']');
        if (line.starts_with('[') && close != std::string_view::npos && sections.size() < 4 + kMaxNamesFromFile)
            sections.emplace(line.substr(1, close - 1));
        std::size_t eq = line.find('=');
        if (eq != std::string_view::npos && keys.size() < 4 + kMaxNamesFromFile)
            keys.emplace(line.substr(0, eq));
    }
    return {sections, keys};
}

std::vector<Probe> Probes(std::string_view bytes)
{
    auto [sections, keys] = NamesIn(bytes);
    std::vector<Probe> probes;
    for (const auto& section : sections)
        for (const auto& key : keys)
            probes.emplace_back(section, key);
    return probes;
}

Values ReadAll(const CProfileFile& file, const std::vector<Probe>& probes)
{
    Values values;
    for (const auto& [section, key] : probes) {
        auto whole = file.ReadWhole(section, key);
        std::string cut = file.Read(section, key);
        FUZZ_CHECK(whole ? cut == whole->substr(0, CProfileFile::kReadLimit)
                         : cut == CProfileFile::DefaultText());
        values.push_back(std::move(whole));
    }
    return values;
}

bool SameName(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Writes value at probe n and reads it back; every probe naming the same
// section and key now expects it.
void Write(CProfileFile& file, const std::vector<Probe>& probes, Values& values, std::size_t n,
           const std::string& value)
{
    const auto& [section, key] = probes[n];
    FUZZ_CHECK(file.Write(section, key, value));
    FUZZ_CHECK(file.ReadWhole(section, key) == value);
    for (std::size_t i = 0; i < probes.size(); ++i) {
        if (SameName(probes[i].first, section) && SameName(probes[i].second, key))
            values[i] = value;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CFuzzFolder folder;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto path = folder.Write("DATE.ini", bytes);

    CProfileFile file(path);
    std::vector<Probe> probes = Probes(bytes);
    Values values = ReadAll(file, probes);

    FUZZ_CHECK(!file.Write("ID", "0", "two\r\nlines"));
    FUZZ_CHECK(!file.Write("ID", "0", "two\nlines"));

    // A few writes, spread over the probes by the input's size.
    const std::string firstLine(bytes.substr(0, std::min(bytes.find_first_of("\r\n"), std::size_t{60})));
    const std::string written[] = {std::string(40, 'v'), firstLine, ""};
    std::size_t nWrites = 0;
    for (std::size_t j = 0; j < probes.size() && nWrites < kMaxWrites; ++j) {
        std::size_t n = (size + j * 5) % probes.size();
        if (IsPlainName(probes[n].first) && IsPlainName(probes[n].second))
            Write(file, probes, values, n, written[nWrites++ % 3]);
    }
    FUZZ_CHECK(ReadAll(file, probes) == values);

    FUZZ_CHECK(file.Save());
    FUZZ_CHECK(ReadAll(CProfileFile(path), probes) == values);
    return 0;
}
