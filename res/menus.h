#pragma once
// The menu bar ZN_MENU and the right-click menu ZN_POPUP, as data.
#include <string>

#include "platform/menu_template.h"

namespace zarn {

const MenuTemplate& MenuBarTemplate();    // ZN_MENU: "ゲーム" and "ヘルプ"
const MenuTemplate& PopupMenuTemplate();  // ZN_POPUP: one menu, "ゲーム"

// The label a toolkit shows for an item: "スタート(&Nｽ)\tRet". The '&' marks the Latin
// letter as the keyboard mnemonic; an '&' in the text itself is doubled so that it
// shows as written. Separators have no label.
std::string MenuLabel(const MenuItemTemplate& item);

}  // namespace zarn
