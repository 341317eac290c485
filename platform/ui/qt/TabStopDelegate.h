#pragma once
// Draws a list box's lines with their '\t'-separated fields at the list's
// tab stops, as a Windows list box with kListUseTabStops does.
#include <QStyledItemDelegate>

#include <vector>

class CTabStopDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    /// Pixels from the start of a line's text, rising.
    void SetStops(std::vector<int> stops) { m_stops = std::move(stops); }

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::vector<int> m_stops;
};
