#pragma once
#include "client/styles/WordPair.h"

#include <filesystem>
#include <vector>

namespace client {

// The user's word list as the sends convert with it: read from the file
// when the list may have changed (the style chosen, the editor closed), so
// that a send only looks it up.
class CDictionaryCache {
public:
    // Replaces the pairs by the file's; false, and no pairs, when it cannot
    // be opened.
    bool Load(const std::filesystem::path& path);
    const std::vector<styles::SWordPair>& Pairs() const { return m_pairs; }

private:
    std::vector<styles::SWordPair> m_pairs;
};

} // namespace client
