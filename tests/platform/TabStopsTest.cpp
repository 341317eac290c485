// Where a list box line's tab-separated fields start, as Windows places them.
#include "platform/ui/detail/TabStops.h"

#include <gtest/gtest.h>

namespace {

struct STabCase {
    const char* what;
    std::vector<int> widths;
    std::vector<int> expected;
};

TEST(TabStops, EachFieldStartsAtTheFirstStopPastTheOneBefore)
{
    const std::vector<int> stops{100, 200, 260};
    // The default step counts from the line's left edge, not from the last stop: in the fifth case
    // the fourth field ends at 260 + 70 = 330, and the next multiple of 40 is 360, where counting
    // on from 260 would give 340.
    const STabCase cases[] = {
        {"one field", {40}, {0}},
        {"each at its stop", {40, 90, 30, 50}, {0, 100, 200, 260}},
        {"a field ending on a stop moves on to the next", {100, 20}, {0, 200}},
        {"a long field skips a stop", {150, 20, 20}, {0, 200, 260}},
        {"past the last stop, the default step", {40, 90, 30, 70, 10}, {0, 100, 200, 260, 360}},
        {"an empty field still takes its stop", {40, 0, 10}, {0, 100, 200}},
    };
    for (const STabCase& c : cases)
        EXPECT_EQ(TabbedFieldStarts(c.widths, stops, 40), c.expected) << c.what;
}

TEST(TabStops, WithoutStopsEveryTabIsADefaultStep)
{
    // The second field ends at 32 + 50 = 82, so the third skips 64 and starts at 96.
    EXPECT_EQ(TabbedFieldStarts(std::vector<int>{10, 50, 5}, {}, 32), (std::vector<int>{0, 32, 96}));
}

} // namespace
