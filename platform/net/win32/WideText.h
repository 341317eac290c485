#pragma once
// The programs' CP932 bytes to and from the UTF-16 of the W calls, by
// protocol/'s own table, so that Windows converts as every other build does;
// UTF-8 is the step between.
#include <string>
#include <string_view>

std::wstring WideFromCp932(std::string_view bytes);
/// A character CP932 cannot hold becomes "?", one for a surrogate pair too.
std::string Cp932FromWide(std::wstring_view text);

std::wstring WideFromUtf8(std::string_view utf8);
