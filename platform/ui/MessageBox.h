#pragma once
// Modal message boxes with CP932 texts.
#include "platform/net/WinTypes.h"
#include "platform/ui/BoxType.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/Handles.h"

#include <string>

/// A modal box owned by hOwner (none: the active window) with a text, a
/// caption and the buttons and icon of nType. "\r\n" in the text breaks the
/// line. Returns kIdOk, kIdYes or kIdNo.
int ShowMessageBox(HWND hOwner, const std::string& strText, const std::string& strCaption,
                   UINT nType);

/// The application's box: owned by the active window, captioned with the
/// program's name; an OK box without an icon of its own gets the warning
/// icon.
int AfxMessageBox(const std::string& strText, UINT nType = kBoxOk);
