// Salts come from here: two draws must never repeat, and a draw fills the
// whole buffer, however large.
#include "platform/system/SysRandom.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SysRandom, EachDrawFillsItsBufferWithNewBytes)
{
    // Large enough that getrandom() may hand it over in pieces.
    std::string first(1 << 20, '\0');
    std::string second(first.size(), '\0');
    ASSERT_EQ(sysrandom::Fill(first.data(), first.size()), 0);
    ASSERT_EQ(sysrandom::Fill(second.data(), second.size()), 0);
    EXPECT_NE(first, second);
    // The end was written too: 64 zero bytes by chance do not happen.
    EXPECT_NE(first.substr(first.size() - 64), std::string(64, '\0'));
    EXPECT_EQ(sysrandom::Fill(nullptr, 0), 0);
}

} // namespace
