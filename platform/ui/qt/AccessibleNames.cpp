/*
 * Pairs rows with widgets by index, so the vector must hold one widget for each row, in template
 * order.
 */
#include "platform/ui/qt/AccessibleNames.h"

#include "platform/ui/detail/ControlLabels.h"

#include <QLabel>
#include <QString>

void NameAfterLabels(std::span<const SControlRow> rows, const std::vector<QWidget*>& widgets)
{
    for (std::size_t k = 0; k < rows.size(); ++k) {
        std::optional<std::size_t> label = LabelRowOf(rows, k);
        if (!label)
            continue;
        widgets[k]->setAccessibleName(QString::fromUtf8(rows[*label].text));
        // A naming group box is no QLabel: it gives its name but becomes no buddy.
        if (auto* pLabel = qobject_cast<QLabel*>(widgets[*label]))
            pLabel->setBuddy(widgets[k]);
    }
}
