/*
 * Paints a list line in two passes: the style draws the item with its text removed, then each
 * tab-separated field is drawn at the start TabbedFieldStarts works out from the field widths and
 * the stops.
 */
#include "platform/ui/qt/TabStopDelegate.h"

#include "platform/ui/detail/TabStops.h"

#include <QApplication>
#include <QPainter>

void CTabStopDelegate::paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QWidget* pWidget = item.widget;
    QStyle* pStyle = pWidget ? pWidget->style() : QApplication::style();
    // Taken before the text is cleared, while the item still describes the full line.
    const QRect textRect = pStyle->subElementRect(QStyle::SE_ItemViewItemText, &item, pWidget);
    const QStringList fields = item.text.split(u'\t');
    item.text.clear(); // the background and selection only; the fields follow
    pStyle->drawControl(QStyle::CE_ItemViewItem, &item, pPainter, pWidget);

    std::vector<int> widths;
    for (const QString& field : fields)
        widths.push_back(item.fontMetrics.horizontalAdvance(field));
    // Windows' default step: eight average characters.
    const std::vector<int> starts = TabbedFieldStarts(widths, m_stops, 8 * item.fontMetrics.averageCharWidth());
    const bool bSelected = item.state & QStyle::State_Selected;
    // The view paints its other items with the same painter, so font and pen must be put back.
    pPainter->save();
    pPainter->setFont(item.font);
    pPainter->setPen(item.palette.color(bSelected ? QPalette::HighlightedText : QPalette::Text));
    for (qsizetype k = 0; k < fields.size(); ++k) {
        // Only the left edge moves, so a field may run on to the end of the text area.
        QRect fieldRect = textRect.adjusted(starts[static_cast<std::size_t>(k)], 0, 0, 0);
        pPainter->drawText(fieldRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, fields[k]);
    }
    pPainter->restore();
}
