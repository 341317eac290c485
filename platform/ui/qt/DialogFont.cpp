/*
 * Picks a dialog's font and measures fonts into base units. Layout units come from a copy of the
 * font resized by LayoutPointSize, so the drawn font keeps its own size.
 */
#include "platform/ui/qt/DialogFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace {
constexpr const char* kStandInFace = "IPAPGothic";
}

QFont DialogFont(const char* pszFace, int nPointSize)
{
    QString face = QString::fromUtf8(pszFace);
    // Checked by hand because Qt silently substitutes a face of its own choosing for a missing
    // one.
    if (!QFontDatabase::families().contains(face))
        face = QString::fromUtf8(kStandInFace);
    QFont font(face);
    font.setPointSize(nPointSize);
    return font;
}

SBaseUnits MeasureBaseUnits(const QFont& font)
{
    QFontMetrics metrics(font);
    int nWidth = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return BaseUnitsFromMetrics(nWidth, metrics.height());
}

SBaseUnits LayoutBaseUnits(const QFont& font)
{
    QFont roomier(font);
    roomier.setPointSize(LayoutPointSize(font.pointSize()));
    return MeasureBaseUnits(roomier);
}
