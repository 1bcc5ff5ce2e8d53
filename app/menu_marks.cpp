/*
 * Turns the flag word and the level into check marks, one loop for the levels and one for the
 * option table; a shared helper marks the bar and, where the item stands there, the popup.
 */
#include "app/menu_marks.h"

#include "game/game_settings.h"
#include "res/option_table.h"

namespace zarn {

namespace {

void CheckIn(Menus& menus, int32_t command, bool checked, bool inPopup) {
    menus.CheckItem(MenuId::Bar, command, checked);
    if (inPopup) menus.CheckItem(MenuId::Popup, command, checked);
}

}  // namespace

void MarkMenus(Menus& menus, uint32_t flags, int32_t level) {
    for (int32_t each = 0; each < LevelCount; ++each) CheckIn(menus, LevelTable[each].Command, each == level, true);
    for (const OptionRow& mark : OptionTable) {
        if (mark.Command == 0) continue;
        CheckIn(menus, mark.Command, (flags & mark.Bit) != 0, mark.InPopup);
        // No enable call is made here, so the item's state stays as it was.
        if (mark.UsableBit == 0) continue;
        const bool usable = (flags & mark.UsableBit) != 0;
        menus.EnableItem(MenuId::Bar, mark.Command, usable);
        if (mark.InPopup) menus.EnableItem(MenuId::Popup, mark.Command, usable);
    }
}

}  // namespace zarn
