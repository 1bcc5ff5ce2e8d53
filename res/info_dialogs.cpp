#include "res/info_dialogs.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "game/game_settings.h"
#include "platform/message_boxes.h"
#include "res/level_table.h"

namespace zarn {
namespace {

// The two text dialogs share one layout: their lines ten units apart, the dialog ten
// units higher than its lines (the tips grow a line with each level of LevelTable), and
// the OK button beside the two short lines 5 and 6.
DialogTemplate TextDialog(std::string name, std::string title, const std::vector<std::string>& lines) {
    const int32_t height = 10 * static_cast<int32_t>(lines.size()) + 10;
    DialogTemplate dialog{std::move(name), std::move(title), 10, 10, 220, height, {}};
    int32_t y = 5;
    for (const std::string& line : lines) {
        dialog.Controls.push_back({ControlKind::Text, -1, line, 5, y, 220, 8, Align::Left});
        y += 10;
    }
    dialog.Controls.push_back({ControlKind::DefaultButton, IdOk, "OK", 184, 48, 30, 14, Align::Left});
    return dialog;
}

DialogTemplate MakePlayDialog() {
    return TextDialog("ZN_PLAY", "ZarnGame の遊びかた", {
        "●ZarnGame のルール",
        "　右下から出現するブロックを４列に分けて積み上げてく",
        "ださい。同じ色のブロックを縦・横・斜めに４つ揃えると",
        "消えます。ブロックが上まで積み上がってしまうとゲーム",
        "オーバーです。",
        "●ZarnGame の操作方法",
        "　マウス: フィールド画面を直接クリックして操作します。",
        "　キーボード: 下の組み合わせから選んでください。",
        "　　タイプ１　[４] [５] [６] [＋]　（テンキー）",
        "　　タイプ２　[Ａ] [Ｓ] [Ｄ] [Ｆ]",
        "　　タイプ３　[Ｊ] [Ｋ] [Ｌ] [；]",
    });
}

// The colours from the most to the least frequent, as the generator's groups join.
constexpr const char* ColourNames[] = {"緑", "青", "赤", "黄", "紫", "水", "橙"};

// A line per level: its colours, most frequent first. A game begins with the level's
// colour count and gains one colour as its score rises, so the line names one more.
std::vector<std::string> LevelColourLines() {
    std::vector<std::string> lines;
    for (int32_t each = 0; each < LevelCount; ++each) {
        const LevelRow& level = LevelTable[each];
        const int32_t count = std::min<int32_t>(LevelRules[each].InitialColourCount + 1, std::size(ColourNames));
        std::string line = std::string("　　") + level.Name + ":　";
        for (int32_t colour = 0; colour < count; ++colour) line += std::string(colour ? " > " : "") + ColourNames[colour];
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> Joined(std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

DialogTemplate MakeInfoDialog() {
    return TextDialog("ZN_INFO", "ZarnGame マル得情報", Joined({
        "●白ブロックについて",
        "　２組以上のブロックを同時または時間差で消すと、消し",
        "たブロックの組数に応じて出現します。白ブロックはどの",
        "色とも組み合わせることができ、消えるときに同じ色のブ",
        "ロックをすべて消してくれます。",
        "●色ブロックの出現確率",
        "　ブロックの出現確率は色によって異なります。出現確率",
        "の低いブロックを優先して積んでいくのがコツです。",
    }, LevelColourLines()));
}

DialogTemplate MakeVersionDialog() {
    DialogTemplate dialog{"ZN_VERSION", "ZarnGame for Linux のバージョン情報", 10, 10, 220, 120, {}};
    dialog.Controls = {
        {ControlKind::Icon, -1, "ZN_ICON", 8, 8, 0, 0, Align::Left},
        {ControlKind::Text, -1, "ZarnGame for Linux", 45, 5, 170, 8, Align::Left},
        {ControlKind::Text, -1, "Version 2.12", 45, 15, 170, 8, Align::Left},
        {ControlKind::BlackRect, -1, "", 45, 59, 170, 1, Align::Left},
        {ControlKind::Text, -1, "全物理メモリ:", 45, 85, 170, 8, Align::Left},
        {ControlKind::Text, -1, "空き物理メモリ:", 45, 95, 170, 8, Align::Left},
        {ControlKind::Text, -1, "物理メモリ使用率:", 45, 105, 170, 8, Align::Left},
        // The figures lie over the right part of their labels' lines.
        {ControlKind::Text, IdTotalMemory, "", 120, 85, 80, 8, Align::Right},
        {ControlKind::Text, IdFreeMemory, "", 120, 95, 80, 8, Align::Right},
        {ControlKind::Text, IdMemoryInUse, "", 120, 105, 80, 8, Align::Right},
        {ControlKind::DefaultButton, IdOk, "OK", 184, 15, 30, 14, Align::Left},
    };
    return dialog;
}

}  // namespace

const DialogTemplate& PlayDialogTemplate() {
    static const DialogTemplate dialog = MakePlayDialog();
    return dialog;
}

const DialogTemplate& InfoDialogTemplate() {
    static const DialogTemplate dialog = MakeInfoDialog();
    return dialog;
}

const DialogTemplate& VersionDialogTemplate() {
    static const DialogTemplate dialog = MakeVersionDialog();
    return dialog;
}

}  // namespace zarn
