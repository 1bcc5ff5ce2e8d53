#include "qt/qt_menus.h"

#include <QTimer>

#include "res/menus.h"

namespace zarn {

namespace {
const char* const CheckedProperty = "zarnChecked";

// The label is the core's; the menus only want it in Qt's encoding.
QString Label(const MenuItemTemplate& item) { return QString::fromStdString(MenuLabel(item)); }
}  // namespace

QtMenus::QtMenus(QMenuBar& bar, const MenuTemplate& barTemplate, const MenuTemplate& popupTemplate)
    : Mnemonics(bar), PopupMenu(std::make_unique<QMenu>()) {
    bar.setNativeMenuBar(false);  // the frame measures its own menu bar
    for (const MenuItemTemplate& top : barTemplate.Menus) {
        QMenu* menu = bar.addMenu(Label(top));
        MnemonicKeys::Mark(*menu->menuAction(), top.Mnemonic);
        Fill(*menu, MenuId::Bar, top.Items);
    }
    static const std::vector<MenuItemTemplate> none;
    Fill(*PopupMenu, MenuId::Popup, popupTemplate.Menus.empty() ? none : popupTemplate.Menus.front().Items);
}

QtMenus::~QtMenus() = default;

void QtMenus::Fill(QMenu& menu, MenuId id, const std::vector<MenuItemTemplate>& items) {
    Watch(menu);
    for (const MenuItemTemplate& item : items) {
        switch (item.Kind) {
        case MenuItemKind::Separator:
            menu.addSeparator();
            break;
        case MenuItemKind::Submenu: {
            QMenu* submenu = menu.addMenu(Label(item));
            MnemonicKeys::Mark(*submenu->menuAction(), item.Mnemonic);
            Fill(*submenu, id, item.Items);
            break;
        }
        case MenuItemKind::Command: {
            QAction* action = menu.addAction(Label(item));
            MnemonicKeys::Mark(*action, item.Mnemonic);
            action->setProperty(CheckedProperty, false);
            const int32_t command = item.Id;
            connect(action, &QAction::triggered, this, [this, action, command] { Triggered(action, command); });
            ById.emplace(std::make_pair(id, command), action);
            break;
        }
        }
    }
}

void QtMenus::Watch(QMenu& menu) {
    connect(&menu, &QMenu::aboutToShow, this, &QtMenus::MenuShown);
    connect(&menu, &QMenu::aboutToHide, this, &QtMenus::MenuHidden);
}

std::vector<QAction*> QtMenus::Actions(MenuId menu, int32_t command) const {
    std::vector<QAction*> found;
    auto [first, last] = ById.equal_range({menu, command});
    for (auto it = first; it != last; ++it) found.push_back(it->second);
    return found;
}

// An item shows a check mark only while it is checked, and only the program sets it:
// choosing an item never toggles its mark by itself.
void QtMenus::CheckItem(MenuId menu, int32_t command, bool checked) {
    for (QAction* action : Actions(menu, command)) {
        action->setProperty(CheckedProperty, checked);
        if (checked) action->setCheckable(true);
        action->setChecked(checked);
        if (!checked) action->setCheckable(false);
    }
}

void QtMenus::EnableItem(MenuId menu, int32_t command, bool enabled) {
    for (QAction* action : Actions(menu, command)) action->setEnabled(enabled);
}

void QtMenus::TrackPopup(Point screen) { PopupMenu->exec(QPoint(screen.X, screen.Y)); }

void QtMenus::Triggered(QAction* action, int32_t command) {
    const bool checked = action->property(CheckedProperty).toBool();
    action->setCheckable(checked);
    action->setChecked(checked);
    if (Events.OnCommand) Events.OnCommand(command);
}

void QtMenus::MenuShown() {
    ++OpenMenus;
    if (Events.OnMenuSelect) Events.OnMenuSelect(false);
}

// Moving from one menu of the bar to the next hides one and shows the other at once;
// only a close that is still a close once the event is done counts.
void QtMenus::MenuHidden() {
    if (OpenMenus > 0) --OpenMenus;
    if (OpenMenus > 0 || ClosePending) return;
    ClosePending = true;
    QTimer::singleShot(0, this, [this] {
        ClosePending = false;
        if (OpenMenus == 0 && Events.OnMenuSelect) Events.OnMenuSelect(true);
    });
}

}  // namespace zarn
