/*
 * Computes field starts from left to right, each from the end of the field before.
 */
#include "platform/ui/detail/TabStops.h"

#include <algorithm>

std::vector<int> TabbedFieldStarts(std::span<const int> widths, std::span<const int> stops, int nDefaultStep)
{
    std::vector<int> starts;
    int nEnd = 0;
    for (int nWidth : widths) {
        int nStart = 0;
        if (!starts.empty()) {
            // A field ending exactly on a stop moves to the next one. Past the last stop, an end
            // of 64 with a step of 32 gives 96.
            auto it = std::upper_bound(stops.begin(), stops.end(), nEnd);
            nStart = it != stops.end() ? *it : (nEnd / nDefaultStep + 1) * nDefaultStep;
        }
        starts.push_back(nStart);
        nEnd = nStart + nWidth;
    }
    return starts;
}
