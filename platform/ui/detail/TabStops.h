#pragma once
// Where the fields of a line split at '\t' start in a list box with tab
// stops, as Windows places them: each field at the first stop past the end
// of the one before; past the last stop, one default step further on.
#include <span>
#include <vector>

/// widths: each field's width; stops: rising, from the line's start; both
/// in pixels. The first field starts at 0.
std::vector<int> TabbedFieldStarts(std::span<const int> widths, std::span<const int> stops, int nDefaultStep);
