/*
 * Compares the templates of the three help dialogs with their expected texts, ids and places. The
 * two text dialogs share one layout and go through ExpectTextDialog, which takes the lines to look
 * for. The version dialog mixes control kinds, so it is checked against a table with one entry for
 * each control. Order matters throughout, since controls are matched by their index in the
 * template.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/message_boxes.h"
#include "res/info_dialogs.h"

namespace zarn {
namespace {

// Ideographic spaces are written as \u3000 here so that they cannot be mistaken for
// ASCII blanks, which the same lines also hold.
const std::vector<std::string> PlayLines = {
        "●ZarnGame のルール",
        "\u3000右下から出現するブロックを４列に分けて積み上げてく",
        "ださい。同じ色のブロックを縦・横・斜めに４つ揃えると",
        "消えます。ブロックが上まで積み上がってしまうとゲーム",
        "オーバーです。",
        "●ZarnGame の操作方法",
        "\u3000マウス: フィールド画面を直接クリックして操作します。",
        "\u3000キーボード: 下の組み合わせから選んでください。",
        "\u3000\u3000タイプ１\u3000[４] [５] [６] [＋]\u3000（テンキー）",
        "\u3000\u3000タイプ２\u3000[Ａ] [Ｓ] [Ｄ] [Ｆ]",
        "\u3000\u3000タイプ３\u3000[Ｊ] [Ｋ] [Ｌ] [；]",
};

// Each element is one text control, so moving a line break changes two controls, and adding a line
// changes the count that ExpectTextDialog expects.
const std::vector<std::string> InfoLines = {
        "●白ブロックについて",
        "\u3000２組以上のブロックを同時または時間差で消すと、消し",
        "たブロックの組数に応じて出現します。白ブロックはどの",
        "色とも組み合わせることができ、消えるときに同じ色のブ",
        "ロックをすべて消してくれます。",
        "●色ブロックの出現確率",
        "\u3000ブロックの出現確率は色によって異なります。出現確率",
        "の低いブロックを優先して積んでいくのがコツです。",
        "\u3000\u3000初級:\u3000緑 > 青 > 赤 > 黄 > 紫",
        "\u3000\u3000中級:\u3000緑 > 青 > 赤 > 黄 > 紫 > 水",
        "\u3000\u3000上級:\u3000緑 > 青 > 赤 > 黄 > 紫 > 水 > 橙",
};

// Checks a dialog made of left-aligned text lines followed by the OK button. It returns void
// because ASSERT_EQ leaves the function with a plain return, which ends this helper but not the
// test that called it.
void ExpectTextDialog(const DialogTemplate& dialog, const std::vector<std::string>& lines) {
    EXPECT_EQ(dialog.X, 10);
    EXPECT_EQ(dialog.Y, 10);
    EXPECT_EQ(dialog.Width, 220);
    EXPECT_EQ(dialog.Height, 120);
    // One control more than there are lines: the OK button. The check must stop here on a
    // mismatch, because the loop below indexes the controls by line number.
    ASSERT_EQ(dialog.Controls.size(), lines.size() + 1);
    for (size_t n = 0; n < lines.size(); ++n) {
        const ControlTemplate& line = dialog.Controls[n];
        SCOPED_TRACE("line " + std::to_string(n + 1));
        EXPECT_EQ(line.Kind, ControlKind::Text);
        EXPECT_EQ(line.Text, lines[n]);
        EXPECT_EQ(line.Alignment, Align::Left);
        // Lines are 8 units high and start 10 apart: the first is at 5, the eleventh at 5 + 10 *
        // 10 = 105, ending at 113 within the dialog's height of 120.
        EXPECT_EQ((Rect{line.X, line.Y, line.Width, line.Height}), (Rect{5, 5 + 10 * static_cast<int32_t>(n), 220, 8}));
    }
    // The button has to come last, after all the text lines.
    const ControlTemplate& ok = dialog.Controls.back();
    EXPECT_EQ(ok.Kind, ControlKind::DefaultButton);
    EXPECT_EQ(ok.Id, IdOk);
    EXPECT_EQ(ok.Text, "OK");
    EXPECT_EQ((Rect{ok.X, ok.Y, ok.Width, ok.Height}), (Rect{184, 48, 30, 14}));
}

TEST(InfoDialogTemplates, HowToPlayHoldsItsElevenLinesAndOk) {
    const DialogTemplate& dialog = PlayDialogTemplate();
    EXPECT_EQ(dialog.Name, "ZN_PLAY");
    EXPECT_EQ(dialog.Title, "ZarnGame の遊びかた");
    ExpectTextDialog(dialog, PlayLines);
}

TEST(InfoDialogTemplates, TipsHoldsItsElevenLinesAndOk) {
    const DialogTemplate& dialog = InfoDialogTemplate();
    EXPECT_EQ(dialog.Name, "ZN_INFO");
    EXPECT_EQ(dialog.Title, "ZarnGame マル得情報");
    ExpectTextDialog(dialog, InfoLines);
}

TEST(InfoDialogTemplates, VersionNamesLinuxAndPlacesTheFigureFields) {
    const DialogTemplate& dialog = VersionDialogTemplate();
    EXPECT_EQ(dialog.Name, "ZN_VERSION");
    EXPECT_EQ(dialog.Title, "ZarnGame for Linux のバージョン情報");
    EXPECT_EQ((Rect{dialog.X, dialog.Y, dialog.Width, dialog.Height}), (Rect{10, 10, 220, 120}));

    // The fields follow the order of the braced rows below, so a new field must go into every row
    // at the same position.
    struct Expected {
        ControlKind Kind;
        int32_t Id;
        std::string Text;
        Rect Place;
        Align Alignment;
    };
    // An id of -1 marks the controls that no procedure fills. Fields 223 to 225 start empty
    // because VersionDialogProc writes them on opening; each shares the height of its label, 85,
    // 95 or 105, and is right-aligned so that the figures end at the same edge, 120 + 80 = 200.
    const std::vector<Expected> expected = {
        {ControlKind::Icon, -1, "ZN_ICON", {8, 8, 0, 0}, Align::Left},
        {ControlKind::Text, -1, "ZarnGame for Linux", {45, 5, 170, 8}, Align::Left},
        {ControlKind::Text, -1, "Version 2.12", {45, 15, 170, 8}, Align::Left},
        {ControlKind::BlackRect, -1, "", {45, 59, 170, 1}, Align::Left},
        {ControlKind::Text, -1, "全物理メモリ:", {45, 85, 170, 8}, Align::Left},
        {ControlKind::Text, -1, "空き物理メモリ:", {45, 95, 170, 8}, Align::Left},
        {ControlKind::Text, -1, "物理メモリ使用率:", {45, 105, 170, 8}, Align::Left},
        {ControlKind::Text, 223, "", {120, 85, 80, 8}, Align::Right},
        {ControlKind::Text, 224, "", {120, 95, 80, 8}, Align::Right},
        {ControlKind::Text, 225, "", {120, 105, 80, 8}, Align::Right},
        {ControlKind::DefaultButton, 1, "OK", {184, 15, 30, 14}, Align::Left},
    };
    // Equal sizes are required before the loop, which uses one index for both lists.
    ASSERT_EQ(dialog.Controls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const ControlTemplate& control = dialog.Controls[i];
        // Names the control's index in a failure message, since the checks below are the same for
        // every row.
        SCOPED_TRACE("control " + std::to_string(i));
        EXPECT_EQ(control.Kind, expected[i].Kind);
        EXPECT_EQ(control.Id, expected[i].Id);
        EXPECT_EQ(control.Text, expected[i].Text);
        EXPECT_EQ((Rect{control.X, control.Y, control.Width, control.Height}), expected[i].Place);
        EXPECT_EQ(control.Alignment, expected[i].Alignment);
    }
}

}  // namespace
}  // namespace zarn
