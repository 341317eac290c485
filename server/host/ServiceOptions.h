#pragma once
// The service's options, read as one command line: its own (the service's
// binary path after the program), then those of its registry key, then those
// of the options file in its folder, so that the file has the last word. Either holds what follows "--headless" on a command line
// ("--port 3001 --no-discovery"), split at white space; a "#" starts a
// comment to the end of its line.
#include "server/host/CommandLine.h"

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> SplitOptions(std::string_view text);

// Mode Service, or Invalid with the reason; args hold "--service".
SCommandLine ServiceOptions(std::vector<std::string> args, std::string_view settings, std::string_view fileText);
