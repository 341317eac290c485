#pragma once
// The server as the Windows service "Kovalt": in its machine-wide folder,
// with the options of its command line (args, after the program's name), of
// its registry key and of options.txt there, logging to kovalt.log there.
// Returns the exit code: 0 once the service has stopped,
// 1 when the process was not started by the service manager (said on
// standard error under the name strProgram).
#include <string>
#include <vector>

int RunService(const std::string& strProgram, const std::vector<std::string>& args);
