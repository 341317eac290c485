#pragma once
// The labels the template puts beside or around a control
// (detail/ControlLabels.h), given to the built Qt widgets.
#include "platform/ui/DialogTemplate.h"

#include <span>
#include <vector>

class QWidget;

/// Gives each edit and list box of a built dialog (widgets in row order)
/// the text of its label as accessible name, and makes a static label the
/// buddy of its control (the label-for relation).
void NameAfterLabels(std::span<const SControlRow> rows, const std::vector<QWidget*>& widgets);
