/*
 * Keeps appended items in call order as plain records; showing them is left to others.
 */
#include "platform/ui/SystemMenu.h"

bool CMenu::AppendMenu(UINT nFlags, UINT nIDNewItem, const std::string& strNewItem)
{
    bool bSeparator = (nFlags & kMenuSeparator) != 0;
    m_items.push_back({bSeparator, bSeparator ? 0 : nIDNewItem, bSeparator ? std::string() : strNewItem});
    return true;
}
