#include "res/menus.h"

#include <initializer_list>

#include "game/game_settings.h"
#include "res/command_ids.h"

namespace zarn {
namespace {

MenuItemTemplate Command(int32_t id, std::string text, char mnemonic, std::string kana,
                         std::string suffix = {}, std::string shortcut = {}) {
    return {MenuItemKind::Command, id, std::move(text), mnemonic, std::move(kana),
            std::move(suffix), std::move(shortcut), {}};
}

MenuItemTemplate Separator() { return {MenuItemKind::Separator, 0, {}, 0, {}, {}, {}, {}}; }

MenuItemTemplate Submenu(std::string text, char mnemonic, std::string kana,
                         std::vector<MenuItemTemplate> items) {
    return {MenuItemKind::Submenu, 0, std::move(text), mnemonic, std::move(kana), {}, {}, std::move(items)};
}

// The items both menus share, labelled alike in each.
MenuItemTemplate StartItem() { return Command(CmdStart, "スタート", 'N', "ｽ", {}, "Ret"); }
MenuItemTemplate WhiteBlockItem() { return Command(CmdWhiteBlock, "白ブロックあり", 'W', "ｼ"); }
MenuItemTemplate ExpandItem() { return Command(CmdExpand, "拡大して表示", 'Z', "ｶ"); }
MenuItemTemplate TopMostItem() { return Command(CmdTopMost, "常に手前に表示", 'T', "ﾃ"); }
MenuItemTemplate PatternItem() { return Command(CmdPattern, "模様の変更", 'P', "ﾓ", "..."); }
MenuItemTemplate ExitItem() { return Command(CmdExit, "ZarnGameの終了", 'X', "ｼ"); }

// One item per level, from the level table.
std::vector<MenuItemTemplate> LevelItems() {
    std::vector<MenuItemTemplate> items;
    for (const LevelInfo& level : LevelTable) items.push_back(Command(level.Command, level.Name, level.Mnemonic, level.Kana));
    return items;
}

std::vector<MenuItemTemplate> Joined(std::initializer_list<std::vector<MenuItemTemplate>> parts) {
    std::vector<MenuItemTemplate> items;
    for (const std::vector<MenuItemTemplate>& part : parts) items.insert(items.end(), part.begin(), part.end());
    return items;
}

MenuTemplate MakeMenuBar() {
    MenuItemTemplate options = Submenu("オプション", 'O', "ｵ", Joined({LevelItems(), {
        Separator(),
        WhiteBlockItem(),
        Separator(),
        ExpandItem(), TopMostItem(),
        Separator(),
        Command(CmdMidi, "ＢＧＭ", 'M', "ﾋ"),
        Command(CmdWave, "効果音", 'S', "ｺ"),
    }}));
    MenuItemTemplate game = Submenu("ゲーム", 'G', "ｹ", {
        StartItem(),
        Separator(),
        options,
        PatternItem(),
        Command(CmdHighScore, "ハイスコア", 'H', "ﾊ", "..."),
        Separator(),
        ExitItem(),
    });
    MenuItemTemplate help = Submenu("ヘルプ", 'H', "ﾍ", {
        Command(CmdHowToPlay, "遊びかた", 'P', "ｱ", "...", "Help"),
        Command(CmdTips, "マル得情報", 'I', "ﾏ", "..."),
        Separator(),
        Command(CmdVersion, "バージョン情報", 'A', "ﾊ", "..."),
    });
    return {"ZN_MENU", {game, help}};
}

MenuTemplate MakePopupMenu() {
    MenuItemTemplate game = Submenu("ゲーム", 'G', "ｹ", Joined({{StartItem(), Separator()}, LevelItems(), {
        Separator(),
        WhiteBlockItem(),
        Separator(),
        ExpandItem(), TopMostItem(),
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
    for (char c : item.Text) {
        if (c == '&') label += '&';
        label += c;
    }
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
