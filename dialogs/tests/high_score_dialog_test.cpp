/*
 * Runs the high score dialog's procedure on a fake dialog built from the real template, and checks
 * the texts, the session and the store afterwards. The fixture's tables come in two sets, 0
 * without white and 1 with it, and the option flags choose which one is on show. Opening fills the
 * grid from that table, Reset changes table and store, and closing clears the star and the last
 * score in the session. That state outlives a dialog, so what one dialog leaves behind decides
 * what the next one shows.
 */
#include "dialogs/high_score_dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "platform/message_boxes.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/fake_message_boxes.h"
#include "res/hiscore_dialog.h"
#include "store/high_scores.h"
#include "store/store_layout.h"
#include "store/tests/high_score_tables.h"

namespace zarn {
namespace {

using testing::FakeDialog;
using testing::FakeDialogs;
using testing::FakeMessageBoxes;
using testing::HighScoreTables;
using testing::NotWhite;
using testing::ScoreRow;

// Adds fake message boxes and dialogs to the score tables' fixture. The session keeps plain
// pointers to these two members, so they must live as long as anything that calls through them.
class HighScoreDialog : public HighScoreTables {
protected:
    HighScoreDialog() {
        TheSession.Os.MessageBoxes = &Boxes;
        TheSession.Os.Dialogs = &Dialogs;
    }

    FakeMessageBoxes Boxes;
    FakeDialogs Dialogs;
};

TEST_F(HighScoreDialog, TheDialogShowsTheTableInUseWithTheStarAndTheLastScore) {
    // Place 0 differs by level (50, 51, ...), so swapped columns would show. 4000000000 is above
    // the signed 32-bit maximum of 2147483647 and would print as negative if the score were
    // handled as signed.
    for (int level = 0; level < LevelCount; ++level) SetRow(0, level, {uint32_t(50 + level), 40, 30, 20, 4000000000u});
    SetRow(1, 0, {999, 999, 999, 999, 999});
    TheSession.Game.Level = 1;
    // Places count from 0, so 2 is the third. All levels hold 30 there, which leaves the star as
    // the only difference between the game's level and the others.
    TheSession.Scores.HighlightPlace = 2;
    TheSession.Scores.LastScore = 30;
    HighScoreDialogProc procedure(Boxes, Store, Table(), TheSession.Game);
    FakeDialog dialog(HighScoreDialogTemplate(), procedure);

    EXPECT_TRUE(dialog.Init());
    EXPECT_EQ(dialog.Title, "ハイスコア - 白なし");
    EXPECT_EQ(dialog.Text(HiscoreGridId(0, 0)), "50");
    EXPECT_EQ(dialog.Text(HiscoreGridId(1, 0)), "51");
    EXPECT_EQ(dialog.Text(HiscoreGridId(1, 2)), "☆ 30");  // Intermediate, third place
    EXPECT_EQ(dialog.Text(HiscoreGridId(0, 2)), "30");
    EXPECT_EQ(dialog.Text(HiscoreGridId(2, 2)), "30");
    EXPECT_EQ(dialog.Text(HiscoreGridId(2, 4)), "4000000000");
    EXPECT_EQ(dialog.Text(HiscoreLastScoreId), "30");
    int stars = 0;
    // The prefix test adds 1 for each starred cell. The grid's ids run without a gap up to the
    // last score's id, which is left out.
    for (int32_t id = HiscoreGridFirstId; id < HiscoreLastScoreId; ++id) stars += dialog.Text(id).rfind("☆ ", 0) == 0;
    EXPECT_EQ(stars, 1);

    // The procedure was built before this flag changed, yet must now show the other table: the
    // choice is made when a dialog opens, not at construction.
    TheSession.Options.Flags = WhiteBlock;
    FakeDialog white(HighScoreDialogTemplate(), procedure);
    white.Init();
    EXPECT_EQ(white.Title, "ハイスコア - 白あり");
    EXPECT_EQ(white.Text(HiscoreGridId(0, 0)), "999");
}

TEST_F(HighScoreDialog, ClosingClearsTheStarAndTheLastScore) {
    TheSession.Scores.HighlightPlace = 0;
    TheSession.Scores.LastScore = 12;
    HighScoreDialogProc procedure(Boxes, Store, Table(), TheSession.Game);
    for (int32_t id : {IdOk, IdCancel}) {
        FakeDialog dialog(HighScoreDialogTemplate(), procedure);
        dialog.Init();
        EXPECT_TRUE(dialog.Command(id));
        EXPECT_TRUE(dialog.Ended);
        EXPECT_EQ(dialog.Result, 0);
        EXPECT_EQ(TheSession.Scores.HighlightPlace, -1);
        EXPECT_EQ(TheSession.Scores.LastScore, 0u);
    }
    FakeDialog dialog(HighScoreDialogTemplate(), procedure);
    dialog.Init();
    EXPECT_FALSE(dialog.Command(HiscoreLastScoreId));  // a text, not a button
    EXPECT_FALSE(dialog.Ended);
    // Closing touches the session alone; the stored scores stay as they were.
    EXPECT_TRUE(Store.Writes.empty());
}

TEST_F(HighScoreDialog, ResetAsksFirstAndEmptiesOnlyTheTableOnShow) {
    for (int level = 0; level < LevelCount; ++level) {
        SetRow(0, level, {5, 4, 3, 2, 1});
        SetRow(1, level, {9, 9, 9, 9, 9});
    }
    TheSession.Scores.HighlightPlace = 1;
    TheSession.Scores.LastScore = 4;
    HighScoreDialogProc procedure(Boxes, Store, Table(), TheSession.Game);
    FakeDialog dialog(HighScoreDialogTemplate(), procedure);
    dialog.Init();

    // Answers are used in order: the first Reset is refused, and must leave store and grid alone,
    // the second is accepted.
    Boxes.Answers = {IdCancel, IdOk};
    EXPECT_TRUE(dialog.Command(HiscoreResetId));
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_EQ(Boxes.Boxes[0].Owner, Owner::Dialog);
    EXPECT_EQ(Boxes.Boxes[0].Text, "リセットしますか？");
    EXPECT_EQ(Boxes.Boxes[0].Caption, "ZarnGame");
    EXPECT_EQ(Boxes.Boxes[0].Style, 0x31u);
    EXPECT_TRUE(Store.Writes.empty());
    EXPECT_EQ(dialog.Text(HiscoreGridId(0, 0)), "5");

    EXPECT_TRUE(dialog.Command(HiscoreResetId));
    EXPECT_FALSE(dialog.Ended);
    // The open dialog is refilled without another Init. Place 1 is still highlighted in the
    // session, but its text must be a bare "0" with no star.
    for (int32_t id = HiscoreGridFirstId; id < HiscoreLastScoreId; ++id) EXPECT_EQ(dialog.Text(id), "0") << id;
    ASSERT_EQ(Store.Writes.size(), static_cast<size_t>(LevelCount * PlaceCount));  // the table on show, once each
    for (const auto& write : Store.Writes) EXPECT_EQ(write.Key, NotWhite);
    for (int level = 0; level < LevelCount; ++level) {
        EXPECT_EQ(Row(0, level), (ScoreRow{}));
        EXPECT_EQ(Row(1, level), (ScoreRow{9, 9, 9, 9, 9}));
        for (int place = 0; place < PlaceCount; ++place) {
            EXPECT_EQ(Store.Dword(NotWhite, HighScoreName(level, place)), 0u) << HighScoreName(level, place);
        }
    }
    // Reset keeps both values; clearing them is left to closing.
    EXPECT_EQ(TheSession.Scores.HighlightPlace, 1);
    EXPECT_EQ(TheSession.Scores.LastScore, 4u);
}

// The end of a game, then the same dialog from the menu: the star is gone.
TEST_F(HighScoreDialog, AfterTheGameEndDialogTheMenuDialogShowsNoStar) {
    Dialogs.Commands = {IdOk};
    // A 3 entered in an empty table takes first place and marks it for the star, so cell (0, 0)
    // reads "☆ 3" in the first run.
    InsertHighScore(Store, Table(), 0, 3);
    TheSession.Scores.LastScore = 3;
    ShowHighScoreDialog(TheSession.Os, Table(), TheSession.Game, Owner::Field);
    // Nothing is set between the two calls, so the missing star and the last score of 0 can come
    // only from the first dialog's closing.
    ShowHighScoreDialog(TheSession.Os, Table(), TheSession.Game, Owner::Frame);
    ASSERT_EQ(Dialogs.Runs.size(), 2u);
    EXPECT_EQ(Dialogs.Runs[0].Owner, Owner::Field);
    EXPECT_EQ(Dialogs.Runs[0].Dialog.Name, "ZN_HISCORE");
    EXPECT_EQ(Dialogs.Runs[0].Dialog.Text(HiscoreGridId(0, 0)), "☆ 3");
    EXPECT_EQ(Dialogs.Runs[0].Dialog.Text(HiscoreLastScoreId), "3");
    EXPECT_EQ(Dialogs.Runs[1].Dialog.Text(HiscoreGridId(0, 0)), "3");
    EXPECT_EQ(Dialogs.Runs[1].Dialog.Text(HiscoreLastScoreId), "0");
    EXPECT_TRUE(Dialogs.Runs[1].Dialog.Ended);
}

// The procedure addresses its controls by id: each must be in the template, once.
TEST(HighScoreDialogTemplate, HoldsEveryControlTheProcedureAddresses) {
    const DialogTemplate& dialog = HighScoreDialogTemplate();
    EXPECT_EQ(dialog.Name, "ZN_HISCORE");
    std::map<int32_t, int> count;
    // Counting, rather than collecting ids, exposes duplicates too; an id the template lacks reads
    // as 0 below.
    for (const ControlTemplate& control : dialog.Controls) ++count[control.Id];
    for (int32_t id = HiscoreGridFirstId; id <= HiscoreResetId; ++id) EXPECT_EQ(count[id], 1) << id;
    EXPECT_EQ(count[IdOk], 1);
}

}  // namespace
}  // namespace zarn
