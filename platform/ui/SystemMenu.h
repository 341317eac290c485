#pragma once
// The window's system menu: the items a program appends to it.
#include "platform/net/WinTypes.h"

#include <string>
#include <vector>

constexpr UINT kMenuString = 0x0000;
constexpr UINT kMenuSeparator = 0x0800;

/// System commands; the low four bits are reserved, so compare nID & 0xFFF0.
constexpr UINT kSysCommandClose = 0xF060;

class CMenu {
public:
    struct SItem {
        bool bSeparator;
        UINT nID;
        std::string strText; // CP932
    };

    /// Appends a separator (kMenuSeparator) or an item with a command number
    /// and a CP932 text ("&" marks the access key).
    bool AppendMenu(UINT nFlags, UINT nIDNewItem = 0, const std::string& strNewItem = {});
    const std::vector<SItem>& GetItems() const { return m_items; }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<SItem> m_items;
};
