#pragma once
// Menu mnemonics on keyboard layouts whose letter keys type another script (Russian,
// Greek, Hebrew, ...). Qt matches a mnemonic by the letter a key types, and such a layout
// types none of the menus' Latin letters; here the key counts by its place on a US
// keyboard, as the column keys do: Alt and the key where a US keyboard has a menu's
// letter opens that menu of the bar (so does the key alone once Alt alone has given the
// bar the keyboard), and inside an open menu (of the bar, a submenu, or the right-click
// menu) that key, with or without Alt, chooses the item. A key that types
// a Latin letter is left to Qt, which goes by the letter on the key.
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;

namespace zarn {

class MnemonicKeys final : public QObject {
public:
    // Watches the whole application; Alt presses count only in `bar`'s window.
    explicit MnemonicKeys(QMenuBar& bar);
    ~MnemonicKeys() override;

    // Gives an item (a command, a submenu, a menu of the bar) the mnemonic letter of its
    // template. Items without one are never chosen here.
    static void Mark(QAction& action, char mnemonic);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OpenBarMenu(char letter);
    static bool ChooseItem(QMenu& menu, char letter);

    QPointer<QMenuBar> Bar;
};

}  // namespace zarn
