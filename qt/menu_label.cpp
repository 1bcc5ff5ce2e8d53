#include "qt/menu_label.h"

namespace zarn {

QString ComposeMenuLabel(const MenuItemTemplate& item) {
    // A '&' of the text itself must show as one, not take the mnemonic.
    QString label = QString::fromStdString(item.Text).replace(QLatin1Char('&'), QLatin1String("&&"));
    if (item.Mnemonic != 0 || !item.Kana.empty()) {
        label += QLatin1Char('(');
        if (item.Mnemonic != 0) {
            label += QLatin1Char('&');
            label += QLatin1Char(item.Mnemonic);
        }
        label += QString::fromStdString(item.Kana);
        label += QLatin1Char(')');
    }
    label += QString::fromStdString(item.Suffix);
    if (!item.Shortcut.empty()) {
        label += QLatin1Char('\t');
        label += QString::fromStdString(item.Shortcut);
    }
    return label;
}

}  // namespace zarn
