#pragma once
// Stand-ins for the program's menus and dialogs, with their texts and layouts, for the
// screenshot tools until the resource library holds the real ones.
#include <vector>

#include "platform/dialogs.h"
#include "platform/menu_template.h"

namespace zarn::samples {

MenuTemplate MenuBar();
MenuTemplate PopupMenu();
std::vector<AcceleratorEntry> Accelerators();
std::vector<DialogTemplate> Dialogs();

}  // namespace zarn::samples
