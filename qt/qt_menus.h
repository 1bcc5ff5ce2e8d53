#pragma once
// The menu bar and the right-click menu, built from their templates. Items are found
// by command id; a chosen item and the opening and closing of any menu are reported
// through callbacks. Each item keeps its template's mnemonic for the layouts on which
// Qt cannot match it (qt/mnemonic_keys.h).
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/menu_template.h"
#include "platform/menus.h"
#include "platform/window_events.h"
#include "qt/mnemonic_keys.h"

namespace zarn {

class QtMenus final : public QObject, public Menus {
public:
    // Fills `bar` from `barTemplate`; the right-click menu is the first menu of
    // `popupTemplate`.
    QtMenus(QMenuBar& bar, const MenuTemplate& barTemplate, const MenuTemplate& popupTemplate);
    ~QtMenus() override;

    void CheckItem(MenuId menu, int32_t command, bool checked) override;
    void EnableItem(MenuId menu, int32_t command, bool enabled) override;
    void TrackPopup(Point screen) override;

    MenuEvents Events;
    QMenu& Popup() { return *PopupMenu; }
    // The actions of one command in one menu (tests and the gallery look at them).
    std::vector<QAction*> Actions(MenuId menu, int32_t command) const;

private:
    void Fill(QMenu& menu, MenuId id, const std::vector<MenuItemTemplate>& items);
    void Watch(QMenu& menu);
    void Triggered(QAction* action, int32_t command);
    void MenuShown();
    void MenuHidden();

    MnemonicKeys Mnemonics;
    std::unique_ptr<QMenu> PopupMenu;
    std::multimap<std::pair<MenuId, int32_t>, QAction*> ById;
    int OpenMenus = 0;
    bool ClosePending = false;
};

}  // namespace zarn
