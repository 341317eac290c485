#pragma once
// The program's name, which message boxes and dialogs are captioned with,
// kept below the application object that gives it (WinApp.h).
#include <optional>
#include <string>

/// The program's name, or the window system's name of the running
/// application when there is no application object.
std::string AfxGetAppName();

/// Names the program for as long as its application object lasts;
/// std::nullopt takes the name back.
void SetAppName(std::optional<std::string> strName);

/// The window system's name of the running application (the backend's).
std::string SystemAppName();
