#pragma once
// One template row turned into its Qt widget, placed in pixels.
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/DialogUnits.h"

class QWidget;

/// Creates the control of a row as a child of pParent at the row's
/// position. Edits keep what the user types to what CP932 can hold.
QWidget* CreateControl(const SControlRow& row, QWidget* pParent, SBaseUnits units);
