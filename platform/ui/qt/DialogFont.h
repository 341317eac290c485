#pragma once
// The font a dialog is drawn in and the base units it gives.
#include "platform/ui/DialogUnits.h"

#include <QFont>

/// The template's font at its point size when installed; otherwise the
/// proportional IPA Gothic ("IPAPGothic"), which has the same shapes.
QFont DialogFont(const char* pszFace, int nPointSize);

/// Base units of a font as Windows measures them.
SBaseUnits MeasureBaseUnits(const QFont& font);

/// The base units a dialog in this font is laid out with: those of the
/// font at LayoutPointSize.
SBaseUnits LayoutBaseUnits(const QFont& font);
