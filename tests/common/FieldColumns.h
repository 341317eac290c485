#pragma once
// Reading columns off a drawn list line, for tests that its fields line up.

/// Where a line's second field starts: the first inked pixel column after
/// a gap of blank ones wider than any inside a field; -1 if none.
/// inked(x) tells whether column x of the line holds any ink.
template <class Inked>
int FieldAfterGap(int nLeft, int nRight, Inked inked)
{
    constexpr int kGap = 12;
    int x = nLeft;
    while (x < nRight && !inked(x))
        ++x;
    for (int nGap = 0; x < nRight; ++x) {
        if (!inked(x))
            ++nGap;
        else if (nGap >= kGap)
            return x;
        else
            nGap = 0;
    }
    return -1;
}
