/*
 * Scales dialog units to pixels in integer arithmetic.
 */
#include "platform/ui/DialogUnits.h"

#include <cstdlib>

int MulDivRounded(int a, int b, int c)
{
    // Widened so the product cannot overflow; c must not be zero. Rounding works on magnitudes: 5
    // · 6 / 4 gives (30 + 2) / 4 = 8, and -5 gives -8.
    long long product = static_cast<long long>(a) * b;
    bool bNegative = (product < 0) != (c < 0);
    long long divisor = std::llabs(c);
    long long rounded = (std::llabs(product) + divisor / 2) / divisor;
    return static_cast<int>(bNegative ? -rounded : rounded);
}

SBaseUnits BaseUnitsFromMetrics(int nAlphabetWidth, int nCharHeight)
{
    return {(nAlphabetWidth / 26 + 1) / 2, nCharHeight};
}

SPixelRect MapDialogRect(SBaseUnits units, int x, int y, int cx, int cy)
{
    return {MulDivRounded(x, units.cx, 4), MulDivRounded(y, units.cy, 8), MulDivRounded(cx, units.cx, 4),
            MulDivRounded(cy, units.cy, 8)};
}
