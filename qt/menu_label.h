#pragma once
// A menu item's label as the menus show it: "スタート(&Nｽ)\tRet". The Latin letter
// after '&' is the keyboard mnemonic; the text after the tab is the shortcut column.
#include <QString>

#include "platform/menu_template.h"

namespace zarn {

QString ComposeMenuLabel(const MenuItemTemplate& item);

}  // namespace zarn
