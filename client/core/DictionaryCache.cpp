#include "client/core/DictionaryCache.h"

#include "client/styles/DictionaryFile.h"

namespace client {

bool CDictionaryCache::Load(const std::filesystem::path& path)
{
    auto pairs = styles::ReadDictionaryFile(path);
    // A failed read also discards the pairs of an earlier load, so no stale list remains.
    m_pairs = pairs ? std::move(*pairs) : std::vector<styles::SWordPair>{};
    return pairs.has_value();
}

} // namespace client
