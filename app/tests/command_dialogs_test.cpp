// The dialogs the commands open: their templates, owners and procedures.
#include <gtest/gtest.h>

#include <string>

#include "app/tests/frame_rig.h"
#include "res/hiscore_dialog.h"
#include "res/info_dialogs.h"

namespace zarn {
namespace {

using testing::FrameRig;

TEST(CommandDialogs, HighScoresFromTheMenuShowNoStarAndScoreZero) {
    FrameRig rig;
    // 212 counts as the current settings version. With another one stored, such as 199, the start
    // reports a mismatch and initialises the settings.
    rig.Store.PutDword(testing::SystemKey, "Version", 212);
    rig.Store.PutDword(testing::UseWhiteKey, "Begin1", 12);
    rig.Store.PutDword(testing::UseWhiteKey, "Begin2", 3);
    rig.Start();

    EXPECT_TRUE(rig.Command(12));

    ASSERT_EQ(rig.Dialogs.Runs.size(), 1u);
    const auto& run = rig.Dialogs.Runs[0];
    EXPECT_EQ(run.Owner, Owner::Frame);
    EXPECT_EQ(run.Dialog.Name, "ZN_HISCORE");
    // White blocks are on after a default start, so the title says so and the grid shows the
    // scores stored under UseWhiteKey.
    EXPECT_EQ(run.Dialog.Title, "ハイスコア - 白あり");
    EXPECT_EQ(run.Dialog.Text(HiscoreGridFirstId), "12");
    EXPECT_EQ(run.Dialog.Text(HiscoreGridFirstId + 1), "3");
    EXPECT_EQ(run.Dialog.Text(HiscoreLastScoreId), "0");
    // The grid's ids run on without a gap, one for each place of each level, so this covers every
    // score cell.
    for (int32_t id = HiscoreGridFirstId; id < HiscoreGridFirstId + LevelCount * PlaceCount; ++id) {
        EXPECT_EQ(run.Dialog.Text(id).find("☆"), std::string::npos) << id;
    }
    EXPECT_TRUE(run.Dialog.Ended);
}

TEST(CommandDialogs, HelpDialogsOpenFromTheirTemplates) {
    struct Case {
        int32_t Command;
        const char* Name;
    };
    for (const Case c : {Case{15, "ZN_PLAY"}, Case{16, "ZN_INFO"}, Case{19, "ZN_VERSION"}}) {
        SCOPED_TRACE(c.Name);
        // A new rig for each dialog keeps Runs at one entry and the end count free of earlier
        // cases.
        FrameRig rig;
        rig.Start();
        rig.Dialogs.Commands = {3, 217, 2};  // only Escape ends them

        EXPECT_TRUE(rig.Command(c.Command));

        ASSERT_EQ(rig.Dialogs.Runs.size(), 1u);
        const auto& run = rig.Dialogs.Runs[0];
        EXPECT_EQ(run.Owner, Owner::Frame);
        EXPECT_EQ(run.Dialog.Name, c.Name);
        EXPECT_TRUE(run.Dialog.InitResult);
        EXPECT_TRUE(run.Dialog.Ended);
        EXPECT_EQ(run.Dialog.Result, 0);
        EXPECT_EQ(run.Dialog.EndCount, 1);
    }
}

TEST(CommandDialogs, VersionDialogShowsTheMemoryFigures) {
    FrameRig rig;
    rig.Start();
    rig.Command(19);
    const auto& dialog = rig.Dialogs.Runs.at(0).Dialog;
    // The figures agree with each other: 16,384 less 4,096 leaves 12,288 KB in use, which is 75 %
    // of the total.
    EXPECT_EQ(dialog.Text(IdTotalMemory), "16,384 KB");
    EXPECT_EQ(dialog.Text(IdFreeMemory), "4,096 KB");
    EXPECT_EQ(dialog.Text(IdMemoryInUse), "75 %");
}

// A dialog opened from the menu does not stop the game: its timers run on behind it.
TEST(CommandDialogs, GameRunsOnBehindADialog) {
    FrameRig rig;
    rig.Start();
    rig.Command(1);
    bool waitedBehindTheDialog = false;
    // The script runs while Command(15) is still inside the dialog. Two seconds take the game past
    // its 500 ms start delay to where it waits for the player; the flag keeps the result for the
    // check after the dialog.
    rig.Dialogs.Script = [&](testing::FakeDialog& dialog) {
        rig.Timers.Advance(2000);
        waitedBehindTheDialog = GameInProgress(rig.Record()) && rig.Record().ActiveTimer == 0;
        dialog.Command(1);
    };
    rig.Command(15);
    EXPECT_TRUE(waitedBehindTheDialog);
    EXPECT_EQ(rig.Window.Title, "初級 - 0");
}

}  // namespace
}  // namespace zarn
