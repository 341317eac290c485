#pragma once
// The local date and time that starts every line of the server's log
// printed or written without a window: "2025-01-31 23:59:59".
#include <string>

std::string LogTime();
