/*
 * Sends tab stops to list boxes and remembers them by window handle, so that CDialog can send them
 * again once it has given its controls a new font.
 */
#include "platform/ui/win32/ListTabStops.h"

#include <map>

namespace {

std::map<HWND, std::vector<int>>& Kept()
{
    static std::map<HWND, std::vector<int>> kept;
    return kept;
}

bool Send(HWND hList, std::vector<int>& quarters)
{
    return SendMessageW(hList, LB_SETTABSTOPS, quarters.size(), reinterpret_cast<LPARAM>(quarters.data())) != 0;
}

} // namespace

bool SetListTabStops(HWND hList, std::vector<int> quarters)
{
    if (!Send(hList, quarters))
        return false;
    // Stored only after the list took them; a refused set leaves the earlier stops kept.
    Kept()[hList] = std::move(quarters);
    return true;
}

void ReapplyListTabStops(HWND hDialog)
{
    for (auto& [hList, quarters] : Kept()) {
        if (GetParent(hList) == hDialog)
            Send(hList, quarters);
    }
}

void ForgetListTabStops(HWND hDialog)
{
    std::erase_if(Kept(), [hDialog](const auto& entry) {
        // GetParent needs a living window, so this runs before the dialog is destroyed.
        return !IsWindow(entry.first) || GetParent(entry.first) == hDialog;
    });
}
