#pragma once
// Which label names which control, read from the template's geometry, so
// that assistive technology reads "IPアドレス" rather than a bare "edit".
#include "platform/ui/DialogTemplate.h"

#include <optional>
#include <span>

/// The row whose text names the edit or list box of row nRow: a visible
/// static text on the same line right before it (else right after it), or
/// right above it where it starts; else the innermost group box around it.
/// None for other kinds of control, or when nothing is near.
std::optional<std::size_t> LabelRowOf(std::span<const SControlRow> rows, std::size_t nRow);
