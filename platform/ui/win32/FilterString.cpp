/*
 * Flattens the parsed entries into one string: "Text" with patterns *.txt and *.log becomes Text,
 * null, *.txt;*.log, null, and the closing null.
 */
#include "platform/ui/win32/FilterString.h"

#include "platform/ui/FileFilter.h"
#include "platform/ui/win32/ScreenText.h"

std::wstring FilterString(std::string_view filter)
{
    std::wstring text;
    for (const SFilterEntry& entry : ParseFilter(filter)) {
        text += ToScreen(entry.strText) + L'\0';
        std::string patterns;
        for (const std::string& pattern : entry.patterns)
            patterns += (patterns.empty() ? "" : ";") + pattern;
        text += ToScreen(patterns) + L'\0';
    }
    return text + L'\0';
}
