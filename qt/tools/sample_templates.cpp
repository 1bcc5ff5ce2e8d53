/*
 * Builds menu, accelerator and dialog templates as plain values from literal texts, ids and
 * coordinates. Small helpers fill the template structs by position, and the public functions nest
 * or list their results. Nothing is shared or cached, so each call returns a fresh copy that the
 * caller owns. Ids are written as numbers and tie the parts together: an accelerator triggers the
 * same command as the menu item with its id, and the controls filled at run time are addressed by
 * theirs.
 */
#include "qt/tools/sample_templates.h"

#include "platform/message_boxes.h"
#include "platform/virtual_keys.h"

namespace zarn::samples {

namespace {

// The suffix, such as "...", is kept apart from the text. The shortcut is only a label: the key
// itself is bound in Accelerators().
MenuItemTemplate Item(int32_t id, const char* text, char latin, const char* kana, const char* suffix = "",
                      const char* shortcut = "") {
    return {MenuItemKind::Command, id, text, latin, kana, suffix, shortcut, {}};
}
MenuItemTemplate Line() { return {MenuItemKind::Separator, 0, "", 0, "", "", "", {}}; }
// A submenu issues no command of its own, so its id stays 0. The items are taken by value and
// moved into the result.
MenuItemTemplate Sub(const char* text, char latin, const char* kana, std::vector<MenuItemTemplate> items) {
    return {MenuItemKind::Submenu, 0, text, latin, kana, "", "", std::move(items)};
}

// Id -1 is for fixed text; controls whose text is set later pass an id of their own.
ControlTemplate Text(const char* text, int x, int y, int w, int h, int32_t id = -1, Align align = Align::Left) {
    return {ControlKind::Text, id, text, x, y, w, h, align};
}

// Puts the lines ten units apart from y = 5. Eleven lines end at 105 + 8 = 113, within the fixed
// height of 120; a twelfth would reach 123 and be cut off.
DialogTemplate Lines(const char* name, const char* title, const std::vector<const char*>& lines) {
    DialogTemplate dialog{name, title, 10, 10, 220, 120, {}};
    int y = 5;
    for (const char* line : lines) {
        dialog.Controls.push_back(Text(line, 5, y, 220, 8));
        y += 10;
    }
    // The button covers x 184 to 214 and y 48 to 62, beside the fifth and sixth lines. Those two
    // must stay short, as their controls run on beneath it.
    dialog.Controls.push_back({ControlKind::DefaultButton, IdOk, "OK", 184, 48, 30, 14, Align::Left});
    return dialog;
}

DialogTemplate HighScores() {
    DialogTemplate dialog{"ZN_HISCORE", "ハイスコア", 10, 10, 150, 105, {}};
    const char* levels[] = {"初級", "中級", "上級"};
    const char* places[] = {"1st:", "2nd:", "3rd:", "4th:", "5th:"};
    // The level names start at x = 45, 85 and 125, above the right part of the score columns.
    for (int level = 0; level < 3; ++level) dialog.Controls.push_back(Text(levels[level], 45 + 40 * level, 5, 20, 12));
    for (int place = 0; place < 5; ++place) dialog.Controls.push_back(Text(places[place], 10, 15 + 10 * place, 20, 12));
    for (int level = 0; level < 3; ++level) {
        for (int place = 0; place < 5; ++place) {
            // Ids run down a column before moving to the next level: level 1, place 2 gets 201 + 5
            // + 2 = 208 at x 65, y 35. The grid ends at 215, so 216 and 217 are free for the
            // controls below.
            dialog.Controls.push_back(
                Text("", 25 + 40 * level, 15 + 10 * place, 35, 12, 201 + level * 5 + place, Align::Right));
        }
    }
    dialog.Controls.push_back({ControlKind::BlackRect, -1, "", 10, 69, 130, 1, Align::Left});
    dialog.Controls.push_back(Text("Score:", 50, 75, 25, 12));
    dialog.Controls.push_back(Text("", 75, 75, 25, 12, 216, Align::Right));
    dialog.Controls.push_back({ControlKind::DefaultButton, IdOk, "OK", 15, 88, 50, 14, Align::Left});
    dialog.Controls.push_back({ControlKind::Button, 217, "ﾘｾｯﾄ(&Rﾘ)", 85, 88, 50, 14, Align::Left});
    return dialog;
}

DialogTemplate Version() {
    DialogTemplate dialog{"ZN_VERSION", "ZarnGame for Win32 のバージョン情報", 10, 10, 220, 120, {}};
    // The icon control carries its resource name in the text field and has no size of its own. The
    // three empty right-aligned texts, 223 to 225, lie over the right part of the memory labels
    // and end at x = 200.
    dialog.Controls = {
        {ControlKind::Icon, -1, "ZN_ICON", 8, 8, 0, 0, Align::Left},
        Text("ZarnGame for Win32", 45, 5, 170, 8),
        Text("Version 2.12", 45, 15, 170, 8),
        {ControlKind::BlackRect, -1, "", 45, 59, 170, 1, Align::Left},
        Text("全物理メモリ:", 45, 85, 170, 8),
        Text("空き物理メモリ:", 45, 95, 170, 8),
        Text("物理メモリ使用率:", 45, 105, 170, 8),
        Text("", 120, 85, 80, 8, 223, Align::Right),
        Text("", 120, 95, 80, 8, 224, Align::Right),
        Text("", 120, 105, 80, 8, 225, Align::Right),
        {ControlKind::DefaultButton, IdOk, "OK", 184, 15, 30, 14, Align::Left},
    };
    return dialog;
}

}  // namespace

MenuTemplate MenuBar() {
    // Built first because the game menu takes it in as an item. Ids do not follow the display
    // order: 5 comes after 6 here.
    MenuItemTemplate options = Sub("オプション", 'O', "ｵ",
                                   {Item(2, "初級", 'B', "ﾖ"), Item(3, "中級", 'I', "ﾁ"), Item(4, "上級", 'E', "ｳ"),
                                    Line(), Item(6, "白ブロックあり", 'W', "ｼ"), Line(),
                                    Item(5, "拡大して表示", 'Z', "ｶ"), Item(7, "常に手前に表示", 'T', "ﾃ"), Line(),
                                    Item(8, "ＢＧＭ", 'M', "ﾋ"), Item(9, "効果音", 'S', "ｺ")});
    MenuItemTemplate game = Sub("ゲーム", 'G', "ｹ",
                                {Item(1, "スタート", 'N', "ｽ", "", "Ret"), Line(), options,
                                 Item(11, "模様の変更", 'P', "ﾓ", "..."), Item(12, "ハイスコア", 'H', "ﾊ", "..."),
                                 Line(), Item(14, "ZarnGameの終了", 'X', "ｼ")});
    MenuItemTemplate help = Sub("ヘルプ", 'H', "ﾍ",
                                {Item(15, "遊びかた", 'P', "ｱ", "...", "Help"), Item(16, "マル得情報", 'I', "ﾏ", "..."),
                                 Line(), Item(19, "バージョン情報", 'A', "ﾊ", "...")});
    return {"ZN_MENU", {game, help}};
}

// Unlike the menu bar, this one lists the levels and display options directly in the game menu,
// without a nested submenu, and leaves out the sound, high-score and help items. Shared items keep
// their ids, so one handler serves both menus.
MenuTemplate PopupMenu() {
    return {"ZN_POPUP",
            {Sub("ゲーム", 'G', "ｹ",
                 {Item(1, "スタート", 'N', "ｽ", "", "Ret"), Line(), Item(2, "初級", 'B', "ﾖ"),
                  Item(3, "中級", 'I', "ﾁ"), Item(4, "上級", 'E', "ｳ"), Line(), Item(6, "白ブロックあり", 'W', "ｼ"),
                  Line(), Item(5, "拡大して表示", 'Z', "ｶ"), Item(7, "常に手前に表示", 'T', "ﾃ"), Line(),
                  Item(11, "模様の変更", 'P', "ﾓ", "..."), Line(), Item(14, "ZarnGameの終了", 'X', "ｼ")})}};
}

// Two keys per command: F1 and End give 15, F2 and Enter give 1.
std::vector<AcceleratorEntry> Accelerators() { return {{VkF1, 15}, {VkEnd, 15}, {VkF2, 1}, {VkReturn, 1}}; }

std::vector<DialogTemplate> Dialogs() {
    return {
        Lines("ZN_PLAY", "ZarnGame の遊びかた",
              {"●ZarnGame のルール", "　右下から出現するブロックを４列に分けて積み上げてく",
               "ださい。同じ色のブロックを縦・横・斜めに４つ揃えると", "消えます。ブロックが上まで積み上がってしまうとゲーム",
               "オーバーです。", "●ZarnGame の操作方法", "　マウス: フィールド画面を直接クリックして操作します。",
               "　キーボード: 下の組み合わせから選んでください。", "　　タイプ１　[４] [５] [６] [＋]　（テンキー）",
               "　　タイプ２　[Ａ] [Ｓ] [Ｄ] [Ｆ]", "　　タイプ３　[Ｊ] [Ｋ] [Ｌ] [；]"}),
        Lines("ZN_INFO", "ZarnGame マル得情報",
              {"●白ブロックについて", "　２組以上のブロックを同時または時間差で消すと、消し",
               "たブロックの組数に応じて出現します。白ブロックはどの", "色とも組み合わせることができ、消えるときに同じ色のブ",
               "ロックをすべて消してくれます。", "●色ブロックの出現確率",
               "　ブロックの出現確率は色によって異なります。出現確率", "の低いブロックを優先して積んでいくのがコツです。",
               "　　初級:　緑 > 青 > 赤 > 黄 > 紫", "　　中級:　緑 > 青 > 赤 > 黄 > 紫 > 水",
               "　　上級:　緑 > 青 > 赤 > 黄 > 紫 > 水 > 橙"}),
        Version(),
        HighScores(),
    };
}

}  // namespace zarn::samples
