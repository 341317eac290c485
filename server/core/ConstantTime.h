#pragma once
#include <string_view>

// Equality whose time depends on the lengths only, never on where the bytes
// first differ, so a stored hash cannot be guessed byte by byte.
bool ConstantTimeEqual(std::string_view a, std::string_view b);
