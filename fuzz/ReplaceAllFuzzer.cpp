// Replace-all over Shift-JIS text against a reference written straight from
// the rule: scan character by character from the first byte; at each
// character start compare the old bytes, on a match emit the new bytes and
// go on after the matched ones.
//
// Input: one byte each for the lengths of old and new (0 to 15), their
// bytes, then the text.
#include "client/styles/ReplaceAll.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

std::size_t CharSize(std::string_view s, std::size_t at)
{
    return IsLead(static_cast<unsigned char>(s[at])) ? 2 : 1;
}

struct SReplaced {
    std::string text;
    std::vector<std::size_t> matches;
};

SReplaced Reference(std::string_view text, std::string_view oldText, std::string_view newText)
{
    if (oldText.empty())
        return {std::string(text), {}};
    SReplaced out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i).starts_with(oldText)) {
            out.text.append(newText);
            out.matches.push_back(i);
            i += oldText.size();
        } else {
            std::size_t n = CharSize(text, i);
            out.text.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

// The character starts of text, scanning from its first byte.
std::vector<bool> CharStarts(std::string_view text)
{
    std::vector<bool> starts(text.size() + 1, false);
    for (std::size_t i = 0; i < text.size(); i += CharSize(text, i))
        starts[i] = true;
    return starts;
}

// True when s is whole characters: its own scan ends exactly at its end.
bool IsWholeChars(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size())
        i += CharSize(s, i);
    return i == s.size();
}

std::string_view Take(std::string_view& in, std::size_t n)
{
    std::string_view head = in.substr(0, n);
    in.remove_prefix(head.size());
    return head;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::size_t oldSize = static_cast<unsigned char>(in[0]) % 16;
    std::size_t newSize = static_cast<unsigned char>(in[1]) % 16;
    in.remove_prefix(2);
    std::string_view oldText = Take(in, oldSize);
    std::string_view newText = Take(in, newSize);
    std::string_view text = in;

    std::string result = styles::ReplaceAll(text, oldText, newText);
    SReplaced expected = Reference(text, oldText, newText);
    FUZZ_CHECK(result == expected.text);
    if (oldText.empty())
        FUZZ_CHECK(result == text);
    FUZZ_CHECK(styles::ReplaceAll(text, oldText, oldText) == text);
    // A word of whole characters never matches from the second byte of one.
    if (IsWholeChars(oldText)) {
        std::vector<bool> starts = CharStarts(text);
        for (std::size_t at : expected.matches)
            FUZZ_CHECK(starts[at]);
    }
    return 0;
}
