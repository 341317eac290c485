#include "client/styles/DictionaryFile.h"

#include <fstream>
#include <string>

namespace styles {

namespace {

// The next line without its LF and a CR right before it. Leaves word as it
// was when nothing is left to read, which is what pairs a last line with
// itself.
bool ReadWord(std::istream& in, std::string& word)
{
    std::string line;
    if (!std::getline(in, line))
        return false;
    const bool endedByLf = !in.eof();
    if (endedByLf && !line.empty() && line.back() == '\r')
        line.pop_back();
    word = std::move(line);
    return true;
}

} // namespace

std::optional<std::vector<SWordPair>> ReadDictionaryFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<SWordPair> pairs;
    std::string word;
    while (std::ssize(pairs) < MAX_PAIRS && ReadWord(in, word)) {
        SWordPair pair{word, word};
        ReadWord(in, pair.to);
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

bool WriteDictionaryFile(const std::filesystem::path& path, std::span<const SWordPair> pairs)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    for (const SWordPair& pair : pairs)
        out << pair.from << "\r\n" << pair.to << "\r\n";
    out.close();
    return !out.fail();
}

} // namespace styles
