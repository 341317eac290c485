#pragma once
// Dialog units to pixels from the dialog font's base units, as Windows maps
// them: x · cx / 4 and y · cy / 8, rounded.

/// Average character width and character height of a dialog font, pixels.
struct SBaseUnits {
    int cx = 0;
    int cy = 0;
};

struct SPixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const SPixelRect&) const = default;
};

/// a · b / c rounded to the nearest integer (halves away from zero).
int MulDivRounded(int a, int b, int c);

/// Base units from the width of the 52 letters "A".."Z" "a".."z" and the
/// font's height: cx is that width / 26, plus 1, halved.
SBaseUnits BaseUnitsFromMetrics(int nAlphabetWidth, int nCharHeight);

/// A rectangle in dialog units mapped to pixels.
SPixelRect MapDialogRect(SBaseUnits units, int x, int y, int cx, int cy);

/// The point size a dialog is laid out at: two points above its text's.
/// The templates were drawn for letters narrower than the stand-in faces'
/// and left their texts little room ("名前（HN）" wrapped out of sight); the
/// larger units give every text clear space to both sides, while positions
/// and sizes stay the template's dialog units.
constexpr int LayoutPointSize(int nTextPointSize) { return nTextPointSize + 2; }
