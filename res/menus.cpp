/*
 * Builds the menu bar and the right-click menu as trees of item templates, and turns a single item
 * into the label text a toolkit shows. The level and option items are generated from LevelTable
 * and OptionTable, while the other items are written out here. Each tree is built on the first
 * request and shared by reference afterwards. The trees keep text, mnemonic, kana, suffix and
 * shortcut apart; MenuLabel joins them.
 */
#include "res/menus.h"

#include <algorithm>
#include <initializer_list>

#include "res/command_ids.h"
#include "res/level_table.h"
#include "res/option_table.h"

namespace zarn {
namespace {

// The one place a command becomes the number a toolkit's item carries.
MenuItemTemplate CommandItem(Command command, std::string text, char mnemonic, std::string kana,
                             std::string suffix = {}, std::string shortcut = {}) {
    return {MenuItemKind::Command, IdOf(command), std::move(text), mnemonic, std::move(kana),
            std::move(suffix), std::move(shortcut), {}};
}

MenuItemTemplate Separator() { return {MenuItemKind::Separator, 0, {}, 0, {}, {}, {}, {}}; }

MenuItemTemplate Submenu(std::string text, char mnemonic, std::string kana,
                         std::vector<MenuItemTemplate> items) {
    return {MenuItemKind::Submenu, 0, std::move(text), mnemonic, std::move(kana), {}, {}, std::move(items)};
}

// The items both menus share, labelled alike in each.
MenuItemTemplate StartItem() { return CommandItem(Command::Start, "スタート", 'N', "ｽ", {}, "Ret"); }
MenuItemTemplate PatternItem() { return CommandItem(Command::Pattern, "模様の変更", 'P', "ﾓ", "..."); }
MenuItemTemplate ExitItem() { return CommandItem(Command::Exit, "ZarnGameの終了", 'X', "ｼ"); }

// One item per level, from the level table.
std::vector<MenuItemTemplate> LevelItems() {
    std::vector<MenuItemTemplate> items;
    for (const LevelRow& level : LevelTable) items.push_back(CommandItem(level.Command, level.Name, level.Mnemonic, level.Kana));
    return items;
}

// The option rows' items, each group after a separator; the right-click menu takes only
// the rows that say so.
std::vector<MenuItemTemplate> OptionItems(bool popup) {
    std::vector<MenuItemTemplate> items;
    for (OptionGroup group : OptionGroups) {
        std::vector<const OptionRow*> rows;
        for (const OptionRow& row : OptionTable) {
            if (row.Item.Group == group && (!popup || row.InPopup)) rows.push_back(&row);
        }
        // A group without rows must not leave its separator behind: in the right-click menu the
        // sound group is empty, and the next separator would follow directly.
        if (rows.empty()) continue;
        // The table stands in stored order, so Place decides here: MidiSound (0) comes before
        // WaveSound (1) although its row is later. Equal places keep the table's order.
        std::stable_sort(rows.begin(), rows.end(), [](const OptionRow* a, const OptionRow* b) { return a->Item.Place < b->Item.Place; });
        items.push_back(Separator());
        // Dereferencing Command needs a value; RowsAreWellFormed ties one to each row with both a
        // group and a label.
        for (const OptionRow* row : rows) items.push_back(CommandItem(*row->Command, row->Item.Label, row->Item.Mnemonic, row->Item.Kana));
    }
    return items;
}

// Appends the parts in order, copying the items because an initializer_list gives only const
// access.
std::vector<MenuItemTemplate> Joined(std::initializer_list<std::vector<MenuItemTemplate>> parts) {
    std::vector<MenuItemTemplate> items;
    for (const std::vector<MenuItemTemplate>& part : parts) items.insert(items.end(), part.begin(), part.end());
    return items;
}

MenuTemplate MakeMenuBar() {
    // No separator is needed between the two parts, as OptionItems puts one before each group.
    MenuItemTemplate options = Submenu("オプション", 'O', "ｵ", Joined({LevelItems(), OptionItems(false)}));
    MenuItemTemplate game = Submenu("ゲーム", 'G', "ｹ", {
        StartItem(),
        Separator(),
        options,
        PatternItem(),
        CommandItem(Command::HighScore, "ハイスコア", 'H', "ﾊ", "..."),
        Separator(),
        ExitItem(),
    });
    MenuItemTemplate help = Submenu("ヘルプ", 'H', "ﾍ", {
        CommandItem(Command::HowToPlay, "遊びかた", 'P', "ｱ", "...", "Help"),
        CommandItem(Command::Tips, "マル得情報", 'I', "ﾏ", "..."),
        Separator(),
        CommandItem(Command::Version, "バージョン情報", 'A', "ﾊ", "..."),
    });
    return {"ZN_MENU", {game, help}};
}

MenuTemplate MakePopupMenu() {
    // Levels and options lie directly in this menu, not in a submenu. OptionItems ends without a
    // separator, so the last part opens with its own.
    MenuItemTemplate game = Submenu("ゲーム", 'G', "ｹ", Joined({{StartItem(), Separator()}, LevelItems(), OptionItems(true), {
        Separator(),
        PatternItem(),
        Separator(),
        ExitItem(),
    }}));
    return {"ZN_POPUP", {game}};
}

}  // namespace

const MenuTemplate& MenuBarTemplate() {
    static const MenuTemplate menu = MakeMenuBar();
    return menu;
}

const MenuTemplate& PopupMenuTemplate() {
    static const MenuTemplate menu = MakePopupMenu();
    return menu;
}

std::string MenuLabel(const MenuItemTemplate& item) {
    if (item.Kind == MenuItemKind::Separator) return {};
    std::string label;
    // Bytewise search suits UTF-8, where no byte of a multibyte character equals '&'.
    for (char c : item.Text) {
        if (c == '&') label += '&';
        label += c;
    }
    // The high-score item becomes "ハイスコア(&Hﾊ)...": the suffix follows the parentheses, which are
    // dropped when mnemonic and kana are both missing.
    if (item.Mnemonic != 0 || !item.Kana.empty()) {
        label += '(';
        if (item.Mnemonic != 0) {
            label += '&';
            label += item.Mnemonic;
        }
        label += item.Kana;
        label += ')';
    }
    label += item.Suffix;
    if (!item.Shortcut.empty()) label += "\t" + item.Shortcut;
    return label;
}

}  // namespace zarn
