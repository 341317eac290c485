/*
 * Checks how a filter string of texts and patterns separated by bars becomes a list of entries,
 * and how a default suffix is reduced to its bare letters.
 */
#include "platform/ui/FileFilter.h"

#include <gtest/gtest.h>

namespace {

TEST(FileFilter, SplitsTextAndPatternPairs)
{
    std::vector<SFilterEntry> entries = ParseFilter("Text (*.txt)|*.txt| All Files (*.*)|*.*|");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (SFilterEntry{"Text (*.txt)", {"*.txt"}}));
    EXPECT_EQ(entries[1], (SFilterEntry{" All Files (*.*)", {"*.*"}})) << "spaces stay part of the text";
}

TEST(FileFilter, KeepsSeveralPatternsAndDropsEmptyOnes)
{
    // The bars pair up as Logs with two patterns, Nothing with an empty pattern, and Last with
    // one. The empty pattern drops its whole entry, text included, without shifting the pair that
    // follows.
    std::vector<SFilterEntry> entries = ParseFilter("Logs|*.log;*.txt|Nothing||Last|*.x");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].patterns, (std::vector<std::string>{"*.log", "*.txt"}));
    EXPECT_EQ(entries[1], (SFilterEntry{"Last", {"*.x"}})) << "a missing final bar is tolerated";
    EXPECT_TRUE(ParseFilter("").empty());
}

TEST(FileFilter, DefaultSuffixIgnoresWildcards)
{
    // A leading dot is removed, and a wildcard gives no suffix at all.
    EXPECT_EQ(DefaultSuffix("txt"), "txt");
    EXPECT_EQ(DefaultSuffix(".txt"), "txt");
    EXPECT_EQ(DefaultSuffix("*.*"), "");
    EXPECT_EQ(DefaultSuffix(""), "");
}

} // namespace
