/*
 * Keeps one optional program name for the process and falls back to the window system's name.
 */
#include "platform/ui/AppName.h"

#include <utility>

namespace {

std::optional<std::string>& Given()
{
    static std::optional<std::string> name;
    return name;
}

} // namespace

std::string AfxGetAppName() { return Given() ? *Given() : SystemAppName(); }

void SetAppName(std::optional<std::string> strName) { Given() = std::move(strName); }
