#pragma once
// CP932 bytes to and from the UTF-16 of the W calls, by the code page's own
// tables, whatever the ANSI code page of the machine.
#include <string>
#include <string_view>

std::wstring WideFromCp932(std::string_view bytes);
std::string Cp932FromWide(std::wstring_view text);
