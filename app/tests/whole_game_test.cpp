// One whole game on the frame and field handlers, a fake clock and the real settings
// store: started by Enter, played by the column keys, ended in the high-score dialog.
#include <gtest/gtest.h>

#include <string>

#include "app/tests/frame_rig.h"
#include "play/pattern_read.h"
#include "res/hiscore_dialog.h"
#include "store/file_registry.h"
#include "store/load_settings.h"
#include "store/tests/temp_directory.h"
#include "view/pixel_canvas.h"

namespace zarn {
namespace {

using testing::FrameRig;

// A seed whose game, played by the rule below, clears lines before it ends.
constexpr uint32_t Seed = 7;

// The column keys in turn from each of the three sets: letters by key code, the
// semicolon and the plus sign typed after their key's code.
void PressColumnKey(Frame& frame, int32_t column, int32_t keySet) {
    static const uint32_t Letters[] = {'A', 'S', 'D', 'F'};
    static const uint32_t RightHand[] = {'J', 'K', 'L'};
    static const uint32_t Keypad[] = {0x64, 0x65, 0x66, 0x6B};
    switch (keySet % 3) {
        case 0:
            FrameKeyDown(frame, Letters[column], false);
            break;
        case 1:
            if (column < 3) {
                FrameKeyDown(frame, RightHand[column], false);
            } else {
                FrameKeyDown(frame, 0xBA, false);
                FrameChar(frame, ';', false);
            }
            break;
        default:
            FrameKeyDown(frame, Keypad[column], false);
            if (column == 3) FrameChar(frame, '+', false);
            break;
    }
}

// The first column that can rise, looking from a column that moves on with each move.
int32_t ChooseColumn(const FieldRecord& record, int32_t move) {
    for (int32_t k = 0; k < ColumnCount; ++k) {
        int32_t column = (move + k) % ColumnCount;
        if (record.Board[column][0] == CellEmpty) return column;
    }
    return move % ColumnCount;  // none can: the key does nothing and the game is over anyway
}

class WholeGameTest : public ::testing::Test {
protected:
    WholeGameTest() : Store(Folder.Path + "/config") {
        Rig.TheSession.Os.Registry = &Store;
        Rig.System.Ticks = Seed;
        Rig.Window.CanvasOverride = &Screen;
        Sheet = *ReadTileSheet(testing::DataDir + "/ZARN.BMP", "").Sheet;
    }

    // The tile, pixel for pixel, at a cell of the field (32-pixel cells).
    bool ShowsTile(int32_t col, int32_t row, int32_t tile) const {
        for (int32_t y = 0; y < 32; ++y) {
            for (int32_t x = 0; x < 32; ++x) {
                if (Screen.Image.At((col + 1) * 32 + x, (row + 1) * 32 + y) != Sheet.At(tile * 32 + x, y)) return false;
            }
        }
        return true;
    }
    // What the cell-by-cell drawing left on the screen is what a repaint would show.
    bool ScreenIsARepaint() {
        PixelCanvas repaint(Screen.Image.Width, Screen.Image.Height, 0xFF123456);
        Rig.TheFrame.Field->Paint(repaint);
        return repaint.Image.Pixels == Screen.Image.Pixels;
    }

    testing::TempDirectory Folder;
    FileRegistry Store;
    FrameRig Rig;
    PixelCanvas Screen{192, 256};
    Bitmap Sheet;
};

TEST_F(WholeGameTest, FromEnterToTheHighScoreDialog) {
    Rig.Start();
    Rig.TheFrame.Field->Paint(Screen);  // the platform's first paint
    const int32_t rows = Rig.Record().Rows;
    EXPECT_TRUE(ShowsTile(4, rows - 1, TileStart));
    EXPECT_TRUE(ShowsTile(4, rows - 2, TileWall));
    EXPECT_TRUE(ShowsTile(0, 0, CellEmpty));
    EXPECT_EQ(Rig.Window.Title, "ZarnGame!");

    struct AtTheDialog {
        bool Shown = false;
        std::string Title;
        bool StartTileShown = false;
    } atDialog;
    Rig.Dialogs.Script = [&](testing::FakeDialog& dialog) {
        atDialog = {true, Rig.Window.Title, ShowsTile(4, rows - 1, TileStart)};
        dialog.Command(1);
    };

    EXPECT_TRUE(Rig.Command(1));  // Enter
    int32_t moves = 0, lastScore = 0;
    bool checkedFirstWait = false;
    for (int events = 0; GameInProgress(Rig.Record()); ++events) {
        ASSERT_LT(events, 100000) << "the game never ended";
        const FieldRecord& record = Rig.Record();
        if (record.ActiveTimer != 0) {
            ASSERT_TRUE(Rig.Timers.AdvanceToNextExpiry());
            continue;
        }
        SCOPED_TRACE(::testing::Message() << "move " << moves);
        ASSERT_EQ(Rig.Window.Title, "初級 - " + std::to_string(record.Score));
        ASSERT_TRUE(ScreenIsARepaint());
        if (!checkedFirstWait) {
            // The bottom row as the conveyor filled it, the start tile above the next block.
            for (int32_t col = 0; col < ColumnCount; ++col) EXPECT_TRUE(ShowsTile(col, rows - 1, record.Board[col][rows - 1]));
            EXPECT_TRUE(ShowsTile(4, rows - 2, TileStart));
            EXPECT_TRUE(ShowsTile(4, rows - 1, record.NextBlock));
            checkedFirstWait = true;
        }
        lastScore = record.Score;
        PressColumnKey(Rig.TheFrame, ChooseColumn(record, moves), moves);
        ++moves;
    }
    const int32_t score = Rig.Record().Score;
    ASSERT_GT(score, 0) << "pick a seed whose game scores";
    EXPECT_GE(score, lastScore);

    ASSERT_EQ(Rig.Dialogs.Runs.size(), 1u);
    const auto& run = Rig.Dialogs.Runs[0];
    EXPECT_EQ(run.Owner, Owner::Field);
    EXPECT_EQ(run.Dialog.Name, "ZN_HISCORE");
    EXPECT_EQ(run.Dialog.Title, "ハイスコア - 白あり");
    EXPECT_EQ(run.Dialog.Text(HiscoreGridFirstId), "☆ " + std::to_string(score));
    EXPECT_EQ(run.Dialog.Text(HiscoreGridFirstId + 1), "0");
    EXPECT_EQ(run.Dialog.Text(HiscoreLastScoreId), std::to_string(score));
    ASSERT_TRUE(atDialog.Shown);
    EXPECT_EQ(atDialog.Title, "初級 - " + std::to_string(score));
    EXPECT_TRUE(atDialog.StartTileShown);

    EXPECT_EQ(Rig.Window.Title, "ZarnGame!");
    EXPECT_EQ(Rig.Timers.ArmedCount(), 0u);
    EXPECT_TRUE(ScreenIsARepaint());
    EXPECT_TRUE(ShowsTile(4, rows - 1, TileStart));
    for (int32_t col = 0; col < ColumnCount; ++col) EXPECT_TRUE(ShowsTile(col, rows - 1, CellEmpty));

    // The next run reads the score back from the settings file.
    FileRegistry again(Folder.Path + "/config");
    testing::FakeMenus menus;
    testing::FakeSystem system;
    Session next;
    next.Os.Registry = &again;
    next.Os.Menus = &menus;
    next.Os.SystemInfo = &system;
    LoadSettings(next);
    EXPECT_EQ(next.Scores.HighScores[1][0][0], static_cast<uint32_t>(score));
    EXPECT_EQ(next.Scores.HighScores[1][0][1], 0u);
    EXPECT_EQ(next.Scores.HighScores[0][0][0], 0u);

    // Opened from the menu afterwards, the entry shows without the star.
    Rig.Dialogs.Script = nullptr;
    Rig.Command(12);
    ASSERT_EQ(Rig.Dialogs.Runs.size(), 2u);
    EXPECT_EQ(Rig.Dialogs.Runs[1].Dialog.Text(HiscoreGridFirstId), std::to_string(score));
    EXPECT_EQ(Rig.Dialogs.Runs[1].Dialog.Text(HiscoreLastScoreId), "0");
}

}  // namespace
}  // namespace zarn
