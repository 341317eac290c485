/*
 * Checks the arithmetic that turns dialog units into pixels: rounded division, base units taken
 * from font metrics, and the mapping of a rectangle built on both.
 */
#include "platform/ui/DialogUnits.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogUnits, MulDivRoundsToNearest)
{
    struct Case {
        int a, b, c, expected;
    };
    // Halves round away from zero on either side: 5 * 6 / 4 = 7.5 gives 8, and -7.5 gives -8.
    // Below a half the result goes down, as 1 * 5 / 4 = 1.25 gives 1.
    const Case cases[] = {
        {10, 6, 4, 15}, {7, 6, 4, 11}, {5, 6, 4, 8}, {1, 6, 4, 2}, {1, 5, 4, 1},
        {14, 12, 8, 21}, {13, 12, 8, 20}, {-5, 6, 4, -8}, {5, -6, 4, -8}, {0, 6, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDivRounded(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(DialogUnits, BaseUnitsComeFromTheAlphabetWidthAndTheHeight)
{
    EXPECT_EQ(BaseUnitsFromMetrics(312, 12).cx, 6);  // 312/26 = 12 -> (12+1)/2 = 6
    EXPECT_EQ(BaseUnitsFromMetrics(338, 12).cx, 7);  // 13 -> 7
    EXPECT_EQ(BaseUnitsFromMetrics(337, 12).cx, 6);  // 12 -> 6
    EXPECT_EQ(BaseUnitsFromMetrics(312, 13).cy, 13);
}

TEST(DialogUnits, MapsARectangleByQuartersAndEighths)
{
    // Across, 211 * 6 / 4 = 316.5 becomes 317; down, 7 * 12 / 8 = 10.5 becomes 11.
    SBaseUnits units{6, 12};
    EXPECT_EQ(MapDialogRect(units, 24, 7, 40, 14), (SPixelRect{36, 11, 60, 21}));
    EXPECT_EQ(MapDialogRect(units, 211, 133, 0, 0), (SPixelRect{317, 200, 0, 0}));
}

} // namespace
