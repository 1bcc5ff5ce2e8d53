#include "app/menu_marks.h"

#include "res/command_ids.h"
#include "state/app.h"

namespace zarn {

namespace {

struct Mark {
    int32_t Command;
    uint32_t CheckBit;
    uint32_t UsableBit;  // 0: always usable
    bool InPopup;
};

constexpr Mark Marks[] = {
    {CmdExpand, Expand, ExpandFits, true},
    {CmdWhiteBlock, WhiteBlock, 0, true},
    {CmdTopMost, TopMost, 0, true},
    {CmdMidi, MidiSound, MidiUsable, false},
    {CmdWave, WaveSound, WaveUsable, false},
};

void CheckIn(Menus& menus, int32_t command, bool checked, bool inPopup) {
    menus.CheckItem(MenuId::Bar, command, checked);
    if (inPopup) menus.CheckItem(MenuId::Popup, command, checked);
}

}  // namespace

void MarkMenus(Menus& menus, uint32_t flags, int32_t level) {
    for (int32_t each = 0; each < LevelCount; ++each) CheckIn(menus, CmdBeginner + each, each == level, true);
    for (const Mark& mark : Marks) {
        CheckIn(menus, mark.Command, (flags & mark.CheckBit) != 0, mark.InPopup);
        if (mark.UsableBit == 0) continue;
        const bool usable = (flags & mark.UsableBit) != 0;
        menus.EnableItem(MenuId::Bar, mark.Command, usable);
        if (mark.InPopup) menus.EnableItem(MenuId::Popup, mark.Command, usable);
    }
}

}  // namespace zarn
