/*
 * Chooses a control's naming row from the template's rectangles alone, in dialog units. Each
 * placement function returns a gap or nothing, NearestStatic keeps the smallest gap for one
 * placement, and LabelRowOf tries the placements in order. A text before the control therefore
 * beats a nearer one after it, and group boxes are consulted last.
 */
#include "platform/ui/detail/ControlLabels.h"

#include <cstdlib>

namespace {

// Dialog units: a label sits at most this far before or after its control
// on the same line, or this far above it.
constexpr int kBesideGap = 10;
constexpr int kAboveGap = 4;

bool IsVisibleStatic(const SControlRow& row)
{
    return row.kind == ECtlKind::Static && !(row.style & kCtlHidden) && row.text && *row.text;
}

bool SameLine(const SControlRow& a, const SControlRow& b)
{
    // The vertical spans must overlap; touching is not enough. A row at y 10 with height 8 and one
    // at y 18 fail, since 18 < 18 is false.
    return a.y < b.y + b.cy && b.y < a.y + a.cy;
}

bool Encloses(const SControlRow& outer, const SControlRow& inner)
{
    return outer.x <= inner.x && outer.y <= inner.y && inner.x + inner.cx <= outer.x + outer.cx &&
           inner.y + inner.cy <= outer.y + outer.cy;
}

// How far a candidate is from the control in its place; nothing when it is
// not in that place.
using Placement = std::optional<int> (*)(const SControlRow& label, const SControlRow& control);

std::optional<int> Before(const SControlRow& label, const SControlRow& control)
{
    // A label at x 7 with width 40 before a control at x 50 leaves a gap of 3 and counts; an
    // overlap makes the gap negative and is refused.
    int nGap = control.x - (label.x + label.cx);
    return SameLine(label, control) && nGap >= 0 && nGap <= kBesideGap ? std::optional(nGap) : std::nullopt;
}

std::optional<int> After(const SControlRow& label, const SControlRow& control)
{
    int nGap = label.x - (control.x + control.cx);
    return SameLine(label, control) && nGap >= 0 && nGap <= kBesideGap ? std::optional(nGap) : std::nullopt;
}

std::optional<int> Above(const SControlRow& label, const SControlRow& control)
{
    int nGap = control.y - (label.y + label.cy);
    // The left edges may differ by up to 4 units to either side.
    bool bAligned = std::abs(label.x - control.x) <= kAboveGap;
    return bAligned && nGap >= 0 && nGap <= kAboveGap ? std::optional(nGap) : std::nullopt;
}

std::optional<std::size_t> NearestStatic(std::span<const SControlRow> rows, const SControlRow& control,
                                         Placement placement)
{
    std::optional<std::size_t> best;
    int nBestGap = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        std::optional<int> gap = IsVisibleStatic(rows[k]) ? placement(rows[k], control) : std::nullopt;
        // The comparison is strict, so of two equal gaps the earlier row wins.
        if (gap && (!best || *gap < nBestGap)) {
            best = k;
            nBestGap = *gap;
        }
    }
    return best;
}

std::optional<std::size_t> InnermostGroup(std::span<const SControlRow> rows, const SControlRow& control)
{
    std::optional<std::size_t> best;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        bool bGroup = rows[k].kind == ECtlKind::GroupBox && Encloses(rows[k], control);
        // A later group replaces the best one only when it lies within it, so nested frames yield
        // the inner one whichever comes first.
        if (bGroup && (!best || Encloses(rows[*best], rows[k])))
            best = k;
    }
    return best;
}

} // namespace

std::optional<std::size_t> LabelRowOf(std::span<const SControlRow> rows, std::size_t nRow)
{
    const SControlRow& control = rows[nRow];
    if (control.kind != ECtlKind::Edit && control.kind != ECtlKind::ListBox)
        return std::nullopt;
    for (Placement placement : {&Before, &After, &Above}) {
        if (auto label = NearestStatic(rows, control, placement))
            return label;
    }
    return InnermostGroup(rows, control);
}
