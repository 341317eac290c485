#pragma once
// The Qt backend's windows behind the opaque HWND of the public headers: a
// handle is the QWidget's address, so the crossing costs nothing and a null
// widget is a null handle.
#include "platform/ui/Handles.h"

#include <QWidget>

inline HWND HandleOf(const QWidget* pWidget)
{
    return reinterpret_cast<HWND>(const_cast<QWidget*>(pWidget));
}

inline QWidget* WidgetOf(HWND hWnd) { return reinterpret_cast<QWidget*>(hWnd); }
