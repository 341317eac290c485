// The conversion dictionary reader on arbitrary file contents, against a
// reference that splits the bytes by hand; then a write and a read again
// must give the same pairs.
#include "client/styles/DictionaryFile.h"
#include "FuzzCheck.h"
#include "FuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using styles::SWordPair;

// Lines split at LF; a line ended by LF loses one CR before it, the last
// line without LF keeps its bytes.
std::vector<std::string> Lines(std::string_view bytes)
{
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        std::size_t lf = bytes.find('\n');
        std::string line(bytes.substr(0, lf));
        if (lf != std::string_view::npos && line.ends_with('\r'))
            line.pop_back();
        lines.push_back(std::move(line));
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
    }
    return lines;
}

std::vector<SWordPair> Reference(std::string_view bytes)
{
    std::vector<std::string> lines = Lines(bytes);
    std::vector<SWordPair> pairs;
    for (std::size_t i = 0; i < lines.size() && pairs.size() < styles::MAX_PAIRS; i += 2)
        pairs.push_back({lines[i], i + 1 < lines.size() ? lines[i + 1] : lines[i]});
    return pairs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CFuzzFolder folder;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto path = folder.Write(styles::kDictionaryFileName, bytes);

    auto pairs = styles::ReadDictionaryFile(path);
    FUZZ_CHECK(pairs.has_value());
    FUZZ_CHECK(*pairs == Reference(bytes));

    FUZZ_CHECK(styles::WriteDictionaryFile(path, *pairs));
    auto again = styles::ReadDictionaryFile(path);
    FUZZ_CHECK(again.has_value() && *again == *pairs);
    return 0;
}
