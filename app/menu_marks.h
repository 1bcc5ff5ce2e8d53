#pragma once
// The options' check marks and the greying of what cannot be used, drawn from the flag
// word: the settings load, the sound probes, the commands and the layout only set bits,
// and this is the one place that shows them.
#include <cstdint>

#include "platform/menus.h"

namespace zarn {

// Sets every option item of both menus from `flags` and `level`: the level, expanded
// view, white blocks and always-on-top in the menu bar first, then the right-click
// menu; the sound items in the menu bar alone (the right-click menu has none). Greys
// the expanded view unless ExpandFits, and each sound item unless its device is usable.
void MarkMenus(Menus& menus, uint32_t flags, int32_t level);

}  // namespace zarn
