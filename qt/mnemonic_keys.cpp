#include "qt/mnemonic_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "app/menu_mnemonics.h"
#include "qt/key_mapping.h"

namespace zarn {

namespace {
const char* const MnemonicProperty = "zarnMnemonic";

// An item the player can choose now: not greyed, not hidden, no separator.
bool Usable(const QAction& action) { return action.isEnabled() && action.isVisible() && !action.isSeparator(); }

// The actions as the picking sees them, in the menu's order.
std::vector<MnemonicItem> ItemsOf(const QList<QAction*>& actions) {
    std::vector<MnemonicItem> items;
    items.reserve(static_cast<size_t>(actions.size()));
    for (const QAction* action : actions) {
        const QVariant mnemonic = action->property(MnemonicProperty);
        items.push_back({mnemonic.isValid() ? static_cast<char>(mnemonic.toInt()) : char{0}, Usable(*action)});
    }
    return items;
}

QAction* PickedBy(const QList<QAction*>& actions, char letter) {
    const std::optional<size_t> index = ItemOfMnemonic(ItemsOf(actions), letter);
    return index ? actions.at(static_cast<qsizetype>(*index)) : nullptr;
}

// What the player holds: the keypad and group bits tell of the key and the layout.
Qt::KeyboardModifiers Held(const QKeyEvent& key) {
    return key.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
}

// As Qt takes a mnemonic inside a menu: with no modifier, Alt or Shift alone.
bool MenuModifiers(Qt::KeyboardModifiers held) {
    return held == Qt::NoModifier || held == Qt::AltModifier || held == Qt::ShiftModifier;
}
}  // namespace

MnemonicKeys::MnemonicKeys(QMenuBar& bar) : Bar(&bar) { qApp->installEventFilter(this); }

MnemonicKeys::~MnemonicKeys() {
    if (qApp) qApp->removeEventFilter(this);
}

void MnemonicKeys::Mark(QAction& action, char mnemonic) {
    if (mnemonic != 0) action.setProperty(MnemonicProperty, static_cast<int>(mnemonic));
}

bool MnemonicKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const std::optional<char> letter = PlacedLetterOf(key->key(), KeyPlaceOf(*key));
    if (!letter) return false;
    // An open menu takes every key while it is open.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu == nullptr || menu != popup || !MenuModifiers(Held(*key))) return false;
        return ChooseItem(*menu, *letter);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!Bar || widget == nullptr || widget->window() != Bar->window()) return false;
    if (QApplication::activeModalWidget() != nullptr) return false;
    // Alt held opens a menu from anywhere in the window; after Alt alone the bar has the
    // keyboard, and there the letter needs no Alt, as in Qt's own.
    const bool barHasKeys = widget == Bar && Bar->hasFocus();
    if (Held(*key) != Qt::AltModifier && !(barHasKeys && MenuModifiers(Held(*key)))) return false;
    return OpenBarMenu(*letter);
}

// Opened as Qt opens it by a mnemonic: the menu drops down with its first item lit.
bool MnemonicKeys::OpenBarMenu(char letter) {
    QAction* chosen = PickedBy(Bar->actions(), letter);
    if (chosen == nullptr || chosen->menu() == nullptr) return false;
    Bar->setActiveAction(chosen);
    QMenu* menu = chosen->menu();
    for (QAction* item : menu->actions()) {
        if (Usable(*item)) {
            menu->setActiveAction(item);
            break;
        }
    }
    return true;
}

// The item is lit and then entered, so that Qt does the rest as for its own mnemonic:
// a submenu opens with its first item lit; a command closes every menu, then runs.
bool MnemonicKeys::ChooseItem(QMenu& menu, char letter) {
    QAction* chosen = PickedBy(menu.actions(), letter);
    if (chosen == nullptr) return false;
    menu.setActiveAction(chosen);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&menu, &enter);
    return true;
}

}  // namespace zarn
