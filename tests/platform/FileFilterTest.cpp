#include "platform/ui/FileFilter.h"

#include <gtest/gtest.h>

namespace {

TEST(FileFilter, SplitsTextAndPatternPairs)
{
    std::vector<FilterEntry> entries = ParseFilter("Text (*.txt)|*.txt| All Files (*.*)|*.*|");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (FilterEntry{"Text (*.txt)", {"*.txt"}}));
    EXPECT_EQ(entries[1], (FilterEntry{" All Files (*.*)", {"*.*"}})) << "spaces stay part of the text";
}

TEST(FileFilter, KeepsSeveralPatternsAndDropsEmptyOnes)
{
    std::vector<FilterEntry> entries = ParseFilter("Logs|*.log;*.txt|Nothing||Last|*.x");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].patterns, (std::vector<std::string>{"*.log", "*.txt"}));
    EXPECT_EQ(entries[1], (FilterEntry{"Last", {"*.x"}})) << "a missing final bar is tolerated";
    EXPECT_TRUE(ParseFilter("").empty());
}

TEST(FileFilter, DefaultSuffixIgnoresWildcards)
{
    EXPECT_EQ(DefaultSuffix("txt"), "txt");
    EXPECT_EQ(DefaultSuffix(".txt"), "txt");
    EXPECT_EQ(DefaultSuffix("*.*"), "");
    EXPECT_EQ(DefaultSuffix(""), "");
}

} // namespace
