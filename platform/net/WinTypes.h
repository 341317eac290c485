#pragma once
// The types a window message carries, so the programs' handlers read as the
// design does.
#include <cstdint>

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT = unsigned int;

/// First private message number; the programs number theirs from here.
constexpr UINT kMsgUser = 1024;
