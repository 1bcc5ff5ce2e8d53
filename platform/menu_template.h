#pragma once
// Menus and accelerators as data. The desktop layer builds its menus from these; the
// core names items only by command id.
#include <cstdint>
#include <string>
#include <vector>

namespace zarn {

enum class MenuItemKind { Command, Separator, Submenu };

struct MenuItemTemplate {
    MenuItemKind Kind = MenuItemKind::Command;
    int32_t Id = 0;           // command id; 0 for separators and submenus
    std::string Text;         // "スタート"
    char Mnemonic = 0;        // the Latin letter of the group, the keyboard mnemonic: 'N'
    std::string Kana;         // the half-width katakana of the group: "ｽ"
    std::string Suffix;       // "..." or empty
    std::string Shortcut;     // shown after a tab: "Ret", "Help", or empty
    std::vector<MenuItemTemplate> Items;  // a submenu's items
};

// A menu bar (several top-level menus) or a right-click menu (its first menu is shown).
struct MenuTemplate {
    std::string Name;  // "ZN_MENU", "ZN_POPUP"
    std::vector<MenuItemTemplate> Menus;
};

struct AcceleratorEntry {
    uint32_t VirtualKey;  // no Shift, Ctrl or Alt
    int32_t Command;
};

}  // namespace zarn
