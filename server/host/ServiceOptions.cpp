/*
 * Joins the service's three sources of options into one argument list and parses it as a command
 * line. Words keep the order of their sources, and a result in any mode but Service becomes
 * Invalid.
 */
#include "server/host/ServiceOptions.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

std::vector<std::string> SplitOptions(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t k = 0;
    while (k < text.size()) {
        if (IsSpace(text[k])) {
            ++k;
        } else if (text[k] == '#') {
            // Only a "#" at the start of a word opens a comment: "a#b" stays one word. Without a
            // newline after it, find gives npos, which ends the loop.
            k = text.find('\n', k);
        } else {
            const std::size_t nStart = k;
            while (k < text.size() && !IsSpace(text[k]))
                ++k;
            words.emplace_back(text.substr(nStart, k - nStart));
        }
    }
    return words;
}

SCommandLine ServiceOptions(std::vector<std::string> args, std::string_view settings, std::string_view fileText)
{
    for (std::string_view text : {settings, fileText}) {
        for (std::string& word : SplitOptions(text))
            args.push_back(std::move(word));
    }
    SCommandLine line = ParseCommandLine(args);
    // An Invalid line keeps the parser's own reason; a mode such as Help gets the one below.
    if (line.mode == SCommandLine::EMode::Invalid || line.mode == SCommandLine::EMode::Service)
        return line;
    return {.mode = SCommandLine::EMode::Invalid, .strError = "the service's options choose no mode"};
}
