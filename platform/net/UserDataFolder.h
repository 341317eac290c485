#pragma once
// The per-user folder a program works in when it is started from the
// desktop menu, which gives it no useful working directory.
#include <filesystem>
#include <string>

/// $XDG_DATA_HOME/<strAppName> when XDG_DATA_HOME is an absolute path, else
/// $HOME/.local/share/<strAppName>; empty when HOME is not absolute either.
std::filesystem::path UserDataFolder(const std::string& strAppName);

/// Creates the program's user data folder, readable by its owner only, when
/// it is missing, and makes it the working directory. On failure returns
/// false with the reason in strError and leaves the working directory alone.
bool EnterUserDataFolder(const std::string& strAppName, std::string& strError);

/// EnterUserDataFolder at a program's start: on failure tells why on
/// standard error, under the name strProgram, and returns false.
bool StartInUserDataFolder(const std::string& strAppName, const std::string& strProgram);

/// The lines of a program's help text that tell its --user-data option.
std::string UserDataUsage(const std::string& strAppName);
