/*
 * Lays out the high-score window as a list of controls, built once on the first request and shared
 * by reference from then on. Its width and its score columns follow the level count. The score
 * cells and the last score start blank and are filled in later through their ids.
 */
#include "res/hiscore_dialog.h"

#include "res/level_table.h"

namespace zarn {

namespace {

DialogTemplate BuildHighScoreDialog() {
    DialogTemplate dialog;
    dialog.Name = "ZN_HISCORE";
    dialog.Title = "ハイスコア";
    dialog.X = 10;
    dialog.Y = 10;
    // With three levels this gives 150, and the last score column ends at 25 + 80 + 35 = 140, ten
    // short of the edge.
    dialog.Width = 30 + 40 * LevelCount;  // a column of 40 per level
    dialog.Height = 105;
    // A column per level: its name over the right end of its scores.
    for (int32_t level = 0; level < LevelCount; ++level) {
        dialog.Controls.push_back({ControlKind::Text, -1, LevelTable[level].Name, 45 + 40 * level, 5, 20, 12, Align::Left});
    }
    dialog.Controls.insert(dialog.Controls.end(), {
        {ControlKind::Text, -1, "1st:", 10, 15, 20, 12, Align::Left},
        {ControlKind::Text, -1, "2nd:", 10, 25, 20, 12, Align::Left},
        {ControlKind::Text, -1, "3rd:", 10, 35, 20, 12, Align::Left},
        {ControlKind::Text, -1, "4th:", 10, 45, 20, 12, Align::Left},
        {ControlKind::Text, -1, "5th:", 10, 55, 20, 12, Align::Left},
    });
    for (int32_t level = 0; level < LevelCount; ++level) {
        for (int32_t place = 0; place < PlaceCount; ++place) {
            // Level 1, place 2 gets id 201 + 5 + 2 = 208 and sits at 65, 35, in line with "3rd:".
            // The five place labels are fixed, so a change of PlaceCount needs them changed too.
            dialog.Controls.push_back({ControlKind::Text, HiscoreGridId(level, place), "",
                                       25 + 40 * level, 15 + 10 * place, 35, 12, Align::Right});
        }
    }
    dialog.Controls.insert(dialog.Controls.end(), {
        {ControlKind::BlackRect, -1, "", 10, 69, dialog.Width - 20, 1, Align::Left},
        {ControlKind::Text, -1, "Score:", 50, 75, 25, 12, Align::Left},
        {ControlKind::Text, HiscoreLastScoreId, "", 75, 75, 25, 12, Align::Right},
        {ControlKind::DefaultButton, 1, "OK", 15, 88, 50, 14, Align::Left},
        {ControlKind::Button, HiscoreResetId, "ﾘｾｯﾄ(&Rﾘ)", 85, 88, 50, 14, Align::Left},
    });
    return dialog;
}

}  // namespace

const DialogTemplate& HighScoreDialogTemplate() {
    static const DialogTemplate dialog = BuildHighScoreDialog();
    return dialog;
}

}  // namespace zarn
