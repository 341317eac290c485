#include "client/core/DictionaryCache.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using client::CDictionaryCache;
using styles::SWordPair;

namespace {

// The sends see the file as it was at the latest load, and a file that can
// no longer be read leaves no pairs of an earlier one behind.
TEST(DictionaryCache, HoldsThePairsOfTheLatestLoadOnly)
{
    CTempFolder folder;
    const auto path = folder.File("omake.txt");
    CDictionaryCache cache;
    EXPECT_TRUE(cache.Pairs().empty());
    folder.Write("omake.txt", "A\r\nB\r\nC\r\n");
    ASSERT_TRUE(cache.Load(path));
    const std::vector<SWordPair> first{{"A", "B"}, {"C", "C"}};
    EXPECT_EQ(cache.Pairs(), first);
    folder.Write("omake.txt", "X\r\nY\r\n");
    EXPECT_EQ(cache.Pairs(), first) << "the file is not read again until the next load";
    ASSERT_TRUE(cache.Load(path));
    EXPECT_EQ(cache.Pairs(), (std::vector<SWordPair>{{"X", "Y"}}));
    std::filesystem::remove(path);
    EXPECT_FALSE(cache.Load(path));
    EXPECT_TRUE(cache.Pairs().empty());
}

} // namespace
