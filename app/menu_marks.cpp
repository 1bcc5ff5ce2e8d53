/*
 * Turns the level and option tables into check and enable calls, keeping no state between runs.
 */
#include "app/menu_marks.h"

#include "res/level_table.h"
#include "res/option_table.h"

namespace zarn {

namespace {

void CheckIn(Menus& menus, Command command, bool checked, bool inPopup) {
    menus.CheckItem(MenuId::Bar, IdOf(command), checked);
    if (inPopup) menus.CheckItem(MenuId::Popup, IdOf(command), checked);
}

void EnableIn(Menus& menus, Command command, bool enabled, bool inPopup) {
    menus.EnableItem(MenuId::Bar, IdOf(command), enabled);
    if (inPopup) menus.EnableItem(MenuId::Popup, IdOf(command), enabled);
}

}  // namespace

void MarkMenus(Menus& menus, uint32_t flags, int32_t level) {
    // A level outside the table leaves none checked.
    for (int32_t each = 0; each < LevelCount; ++each) CheckIn(menus, LevelTable[each].Command, each == level, true);
    for (const OptionRow& mark : OptionTable) {
        // Rows without a command have no item to mark, and the dereferences below need one.
        if (!mark.Command) continue;
        CheckIn(menus, *mark.Command, (flags & mark.Bit) != 0, mark.InPopup);
        // Zero means always usable; testing it against the flags would grey the item.
        if (mark.UsableBit != 0) EnableIn(menus, *mark.Command, (flags & mark.UsableBit) != 0, mark.InPopup);
    }
}

}  // namespace zarn
