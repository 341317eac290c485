#pragma once
// The Qt backend's icons behind the opaque HICON: a handle names an icon
// file of the compiled-in resources, kept for the program's life as Windows
// keeps a loaded resource icon.
#include "platform/ui/Handles.h"

#include <QIcon>
#include <QString>

/// The handle of the icon at path (":/Kovalt/icon128.png"); null when no
/// such file exists. The same path gives the same handle.
HICON LoadIconFile(const QString& path);

/// The icon a handle names; the null icon for a null handle.
QIcon IconOf(HICON hIcon);
