// The frame's commands and options, its music suspension and completion notice, and
// its close, each checked by what the user sees and hears and what is stored.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/tests/frame_rig.h"
#include "platform/menus.h"
#include "platform/message_boxes.h"

namespace zarn {
namespace {

using testing::FrameRig;
using testing::OptionKey;

// What starts the piece from its beginning. An MCI play goes on from the current position, so the
// seek must come first; notify asks for the completion notice that FrameMusicNotify handles.
const std::vector<std::string> Restart = {"seek zarn_mid to start", "play zarn_mid notify"};

// Whether the field was drawn while the music still played: the reset that ends a game
// draws the empty board, and the music must be gone before it.
struct MusicWatchingCanvas final : Canvas {
    explicit MusicWatchingCanvas(const Session& session) : TheSession(session) {}
    void CopyScaled(const Bitmap&, Rect, Rect) override {
        ++Copies;
        // Once set, the flag stays set, so one copy made too early is enough to fail a test. Tests
        // also check Copies, since a field that was never drawn would leave the flag false as
        // well.
        DrawnWhilePlaying = DrawnWhilePlaying || TheSession.Music.Started();
    }
    const Session& TheSession;
    int Copies = 0;
    bool DrawnWhilePlaying = false;
};

class FrameCommandsTest : public ::testing::Test {
protected:
    // Each test gets its own started frame. Tests that need settings or a screen size in place
    // before the start use a FrameRig of their own instead.
    void SetUp() override { Rig.Start(); }

    // A game whose music has begun, waiting for the player.
    void PlayWithMusic() {
        Rig.StartGameAndWait();
        ASSERT_TRUE(Rig.TheSession.Music.Started());
        Rig.Music.Commands.clear();
    }
    // The same, once the game has scored.
    void PlayUntilScored() {
        Rig.StartGameAndWait();
        for (int moves = 0; Rig.Record().Score == 0; ++moves) {
            ASSERT_LT(moves, 1000);
            ASSERT_TRUE(GameInProgress(Rig.Record())) << "a game that never scored";
            if (Rig.Record().ActiveTimer == 0) {
                ASSERT_TRUE(Rig.PressFirstLiftableColumn());
            } else {
                Rig.Timers.AdvanceToNextExpiry();
            }
        }
        Rig.RunUntilWaiting();
        ASSERT_TRUE(GameInProgress(Rig.Record()));
        ASSERT_TRUE(Rig.TheSession.Music.Started());
        Rig.Music.Commands.clear();
    }

    FrameRig Rig;
};

TEST_F(FrameCommandsTest, OptionsFlipTheirBitCheckMarksAndStoredValue) {
    struct Case {
        int32_t Command;
        uint32_t Bit;
        const char* ValueName;
        bool InPopup;
    };
    const Case cases[] = {
        {5, Expand, "Expand", true},
        {6, WhiteBlock, "WhiteBlock", true},
        {7, TopMost, "TopMost", true},
        {8, MidiSound, "MidiSound", false},
        {9, WaveSound, "WaveSound", false},
    };
    for (const Case& c : cases) {
        // The second round puts the option back, so each case starts from the settings the
        // start-up left. White blocks, on at first, go to 0 in round 0 and to 1 in round 1.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(::testing::Message() << "command " << c.Command << ", round " << round);
            const bool on = !HasFlag(Rig.TheSession.Options, c.Bit);
            Rig.Menus.Calls.clear();
            Rig.Store.Writes.clear();

            EXPECT_TRUE(Rig.Command(c.Command));

            EXPECT_EQ(HasFlag(Rig.TheSession.Options, c.Bit), on);
            EXPECT_EQ(Rig.Menus.IsChecked(MenuId::Bar, c.Command), on);
            std::vector<MenuId> checked;
            for (const auto& call : Rig.Menus.Calls) {
                // Calls also holds the enabling calls. The exact lists below allow one marking of
                // the item per menu, bar before popup, so a second MarkMenus pass within one
                // command would fail here.
                if (call.Check && call.Command == c.Command) checked.push_back(call.Menu);
            }
            if (c.InPopup) {
                EXPECT_EQ(Rig.Menus.IsChecked(MenuId::Popup, c.Command), on);
                EXPECT_EQ(checked, (std::vector<MenuId>{MenuId::Bar, MenuId::Popup}));
            } else {
                EXPECT_EQ(checked, std::vector<MenuId>{MenuId::Bar});
            }
            ASSERT_FALSE(Rig.Store.Writes.empty());
            EXPECT_EQ(Rig.Store.Writes[0].Name, c.ValueName);  // before any follow-up
            EXPECT_EQ(Rig.Store.Dword(OptionKey, c.ValueName), on ? 1u : 0u);
        }
    }
}

TEST_F(FrameCommandsTest, ExpandedViewFollowsTheScreenHeight) {
    // 768 pixels high, caption and menu bar 20 each, ExpandSize 64: 552 and 680 fit, 808 does not.
    struct Step {
        int32_t Command;
        int32_t Cell;
        bool Enabled;
    };
    // The heights are (rows + 2) x 64 plus 40: 8 x 64 + 40 = 552 for 6 rows, 10 x 64 + 40 = 680
    // for 8 rows, and 12 x 64 + 40 = 808 for 10 rows.
    const Step steps[] = {
        {5, 64, true},  // Beginner
        {3, 64, true},  // Intermediate
        {4, 32, false},  // Expert: the option stays on but the view does not fit
        {2, 64, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Command);
        Rig.Command(s.Command);
        EXPECT_EQ(Rig.TheSession.Look.CellSize, s.Cell);
        EXPECT_EQ(Rig.Menus.IsEnabled(MenuId::Bar, 5), s.Enabled);
        EXPECT_EQ(Rig.Menus.IsEnabled(MenuId::Popup, 5), s.Enabled);
        // The mark follows the option and the greying follows the fit, so on Expert the item is
        // checked and grey at once. As the stored 1 survives too, leaving Expert brings the large
        // cells back without another command 5.
        EXPECT_TRUE(Rig.Menus.IsChecked(MenuId::Bar, 5));
        EXPECT_TRUE(Rig.Menus.IsChecked(MenuId::Popup, 5));
        EXPECT_EQ(Rig.Store.Dword(OptionKey, "Expand"), 1u);
        EXPECT_EQ(Rig.ClientArea(), Rig.FieldArea());
        EXPECT_EQ(Rig.Window.Field, Rig.FieldArea());
    }
}

TEST(FrameExpand, EqualHeightDoesNotFit) {
    // 8 cells of 64 plus 20 and 20 make 552, and the height must be below the screen's: a screen
    // of 552 falls back to cells of 32 (192 x 256), while 553 allows 64 (384 x 512).
    for (const auto& [screen, cell] : {std::pair{552, 32}, std::pair{553, 64}}) {
        SCOPED_TRACE(screen);
        FrameRig rig;
        rig.System.Screen = screen;
        rig.Start();
        rig.Command(5);
        EXPECT_EQ(rig.TheSession.Look.CellSize, cell);
        EXPECT_EQ(rig.Menus.IsEnabled(MenuId::Bar, 5), cell == 64);
        EXPECT_EQ(rig.ClientArea(), (Rect{0, 0, 6 * cell, 8 * cell}));
    }
}

TEST_F(FrameCommandsTest, ExpandDuringAGameKeepsItRunning) {
    Rig.StartGameAndWait();
    const FieldRecord before = Rig.Record();
    Rig.Command(5);
    EXPECT_EQ(Rig.Record().NextBlock, before.NextBlock);
    EXPECT_EQ(Rig.Window.Title, "ZarnGame!");  // until the next score
    Rig.Command(1);
    Rig.RunUntilWaiting();
    EXPECT_EQ(Rig.Window.Title, "初級 - 0");
}

// Level changes, one after another and again to the same level, each ending the game.
TEST_F(FrameCommandsTest, LevelCommands) {
    struct Step {
        int32_t Command;
        int32_t Level, Rows, Colours;
    };
    // The level is the command less 2. Command 4 comes twice because choosing the level already in
    // use must end the game and reset the field just the same.
    const Step steps[] = {{3, 1, 8, 5}, {4, 2, 10, 6}, {4, 2, 10, 6}, {2, 0, 6, 4}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Command);
        PlayWithMusic();
        MusicWatchingCanvas canvas(Rig.TheSession);
        // The canvas lives for one round, so the override is cleared right after the command; a
        // later draw would otherwise reach a destroyed object.
        Rig.Window.CanvasOverride = &canvas;
        EXPECT_TRUE(Rig.Command(s.Command));
        Rig.Window.CanvasOverride = nullptr;
        EXPECT_GT(canvas.Copies, 0);
        EXPECT_FALSE(canvas.DrawnWhilePlaying);

        EXPECT_EQ(Rig.TheSession.Game.Level, s.Level);
        EXPECT_EQ(Rig.TheSession.Game.RowCount, s.Rows);
        EXPECT_EQ(Rig.TheSession.Game.InitialColourCount, s.Colours);
        EXPECT_EQ(Rig.Store.Dword(OptionKey, "Level"), static_cast<uint32_t>(s.Level));
        for (MenuId menu : {MenuId::Bar, MenuId::Popup}) {
            for (int32_t item = 2; item <= 4; ++item) EXPECT_EQ(Rig.Menus.IsChecked(menu, item), item == s.Command);
        }
        // The resize on the way may resume the music; the stop comes last.
        ASSERT_FALSE(Rig.Music.Commands.empty());
        EXPECT_EQ(Rig.Music.Commands.back(), "stop zarn_mid");
        EXPECT_FALSE(Rig.TheSession.Music.Started());
        EXPECT_FALSE(GameInProgress(Rig.Record()));
        EXPECT_EQ(Rig.Record().Rows, s.Rows);
        EXPECT_EQ(Rig.Timers.ArmedCount(), 0u);
        EXPECT_EQ(Rig.Window.Title, "ZarnGame!");
        // Two changes in a row still leave the client area exactly the field.
        EXPECT_EQ(Rig.ClientArea(), (Rect{0, 0, 192, (s.Rows + 2) * 32}));
        // The field is 6 cells of 32 wide and two cells taller than the board, so 8 rows give a
        // height of 320, 10 give 384 and 6 give 256.
        EXPECT_EQ(Rig.Window.Field, Rig.ClientArea());
        EXPECT_TRUE(Rig.Dialogs.Runs.empty());
    }
}

TEST_F(FrameCommandsTest, WhiteBlocksEndTheGameWithoutAHighScore) {
    const std::pair<uint32_t, const char*> rounds[] = {{0, "ZarnGame"}, {WhiteBlock, "ZarnGame!"}};
    for (const auto& [bit, title] : rounds) {
        SCOPED_TRACE(title);
        PlayUntilScored();
        Rig.Store.Writes.clear();
        MusicWatchingCanvas canvas(Rig.TheSession);
        Rig.Window.CanvasOverride = &canvas;

        Rig.Command(6);

        Rig.Window.CanvasOverride = nullptr;
        EXPECT_GT(canvas.Copies, 0);
        EXPECT_FALSE(canvas.DrawnWhilePlaying);

        EXPECT_EQ(Rig.TheSession.Options.Flags & WhiteBlock, bit);
        EXPECT_EQ(Rig.TheSession.Options.BaseTitle, title);
        EXPECT_EQ(Rig.Window.Title, title);
        EXPECT_FALSE(GameInProgress(Rig.Record()));
        EXPECT_EQ(Rig.Timers.ArmedCount(), 0u);
        EXPECT_EQ(Rig.Music.Commands, std::vector<std::string>{"stop zarn_mid"});
        EXPECT_TRUE(Rig.Dialogs.Runs.empty());
        EXPECT_EQ(Rig.Store.WrittenNames(), std::vector<std::string>{"WhiteBlock"});
        EXPECT_EQ(Rig.TheSession.Scores.HighScores[0][0][0] + Rig.TheSession.Scores.HighScores[1][0][0], 0u);
    }
}

TEST_F(FrameCommandsTest, AlwaysOnTop) {
    Rig.Command(7);
    Rig.Command(7);
    EXPECT_EQ(Rig.Window.TopMostCalls, (std::vector<bool>{false, true, false}));  // the first from the start-up
}

TEST_F(FrameCommandsTest, MusicSwitchDuringAGame) {
    PlayWithMusic();
    Rig.Command(8);
    EXPECT_EQ(Rig.Music.Commands, std::vector<std::string>{"stop zarn_mid"});
    Rig.Music.Commands.clear();
    Rig.Command(8);
    // Switching the music back on in a game rewinds the piece rather than going on from where it
    // stopped. The play goes out twice, and the list pins both.
    EXPECT_EQ(Rig.Music.Commands,
              (std::vector<std::string>{"seek zarn_mid to start", "play zarn_mid notify", "play zarn_mid notify"}));
    EXPECT_TRUE(Rig.TheSession.Music.Started());
}

TEST_F(FrameCommandsTest, MusicSwitchBetweenGamesPlaysNothingUntilTheNextGame) {
    Rig.Music.Commands.clear();
    Rig.Command(8);
    Rig.Command(8);
    EXPECT_TRUE(Rig.Music.Commands.empty());
    Rig.Command(1);
    // Takes the game exactly to the end of its begin timer, by which time the music has started.
    Rig.Timers.Advance(500);
    EXPECT_EQ(Rig.Music.Commands, Restart);
}

TEST_F(FrameCommandsTest, SoundEffectsSwitch) {
    Rig.Wave.Calls.clear();
    Rig.Command(9);
    EXPECT_TRUE(Rig.Wave.Calls.empty());
    Rig.Command(1);
    EXPECT_TRUE(Rig.Wave.Calls.empty());
    Rig.Command(9);
    Rig.Command(1);
    // One sound from two starts and two switches: the first start fell while effects were off, and
    // switching plays nothing itself.
    ASSERT_EQ(Rig.Wave.Calls.size(), 1u);
    EXPECT_NE(Rig.Wave.Calls[0].Path.find("ZN_START.WAV"), std::string::npos);
}

TEST_F(FrameCommandsTest, StartAndPatternGoToTheField) {
    EXPECT_TRUE(Rig.Command(1));
    EXPECT_EQ(ArmedTimer(Rig.Record()), GameTimer::Begin);
    Rig.Files.Answers = {std::nullopt};
    EXPECT_TRUE(Rig.Command(11));
    ASSERT_EQ(Rig.Files.Dialogs.size(), 1u);
    EXPECT_EQ(Rig.Files.Dialogs[0].Title, "模様の変更");
}

// A number that is no command, as a toolkit's item or key may carry one, reaches the
// frame by the route the desktop takes and does nothing.
TEST_F(FrameCommandsTest, UnknownCommandsAreNotHandled) {
    const FrameEventRoutes routes = RoutesInto(Rig.TheFrame);
    Rig.Menus.Calls.clear();
    Rig.Store.Writes.clear();
    Rig.Music.Commands.clear();
    std::vector<int32_t> unknown = {INT32_MIN, -1, 1025, INT32_MAX};
    for (int32_t id = 0; id <= 40; ++id) {
        if (!CommandOf(id)) unknown.push_back(id);
    }
    for (int32_t id : unknown) routes.Menus.OnCommand(id);
    EXPECT_TRUE(Rig.Menus.Calls.empty());
    EXPECT_TRUE(Rig.Store.Writes.empty());
    EXPECT_TRUE(Rig.Music.Commands.empty());
    EXPECT_TRUE(Rig.Boxes.Boxes.empty());
    EXPECT_TRUE(Rig.Dialogs.Runs.empty());
    EXPECT_FALSE(GameInProgress(Rig.Record()));
}

TEST_F(FrameCommandsTest, ExitWithoutAGameAsksNothing) {
    EXPECT_TRUE(Rig.Command(14));
    EXPECT_TRUE(Rig.Boxes.Boxes.empty());
    EXPECT_TRUE(Rig.Window.Destroyed);
    EXPECT_EQ(Rig.Window.QuitCodes, std::vector<int32_t>{0});
    EXPECT_EQ(Rig.Music.Commands.back(), "close zarn_mid");
}

TEST_F(FrameCommandsTest, ExitDuringAGameAsksAndCancelKeepsItRunning) {
    Rig.Command(1);  // the 500 ms before the first block count as a game
    Rig.Boxes.Answers = {IdCancel};
    Rig.Command(14);

    ASSERT_EQ(Rig.Boxes.Boxes.size(), 1u);
    EXPECT_EQ(Rig.Boxes.Boxes[0].Text, "プレイ中ですが、終了してもよろしいですか？");
    EXPECT_EQ(Rig.Boxes.Boxes[0].Owner, Owner::Field);
    EXPECT_EQ(Rig.Boxes.Boxes[0].Style, MbOkCancel | MbIconExclamation);
    EXPECT_EQ(Rig.Boxes.Boxes[0].Caption, "ZarnGame!");
    EXPECT_FALSE(Rig.Window.Destroyed);
    EXPECT_TRUE(Rig.Timers.IsArmed(TimerNumber(GameTimer::Begin)));
    Rig.RunUntilWaiting();
    EXPECT_EQ(Rig.Window.Title, "初級 - 0");

    Rig.Boxes.Answers = {IdOk};
    Rig.Command(14);
    EXPECT_EQ(Rig.Boxes.Boxes.size(), 2u);
    EXPECT_TRUE(Rig.Window.Destroyed);
    EXPECT_EQ(Rig.Window.QuitCodes, std::vector<int32_t>{0});
    EXPECT_EQ(Rig.Timers.ArmedCount(), 0u);
    EXPECT_EQ(Rig.Music.Commands.back(), "close zarn_mid");
}

TEST_F(FrameCommandsTest, ExitDuringTheSweepAsks) {
    Rig.StartGameAndWait();
    for (int moves = 0; ArmedTimer(Rig.Record()) != GameTimer::Sweep; ++moves) {
        ASSERT_LT(moves, 1000);
        if (Rig.Record().ActiveTimer == 0) {
            ASSERT_TRUE(Rig.PressFirstLiftableColumn());
        } else {
            Rig.Timers.AdvanceToNextExpiry();
        }
    }
    Rig.Boxes.Answers = {IdCancel};
    Rig.Command(14);
    EXPECT_EQ(Rig.Boxes.Texts(), std::vector<std::string>{"プレイ中ですが、終了してもよろしいですか？"});
    EXPECT_FALSE(Rig.Window.Destroyed);
    Rig.Timers.Advance(2000);  // the sweep and the pause after it
    EXPECT_EQ(Rig.Dialogs.Runs.size(), 1u);  // the game ended as usual
    Rig.Boxes.Boxes.clear();
    Rig.Command(14);
    EXPECT_TRUE(Rig.Boxes.Boxes.empty());
    EXPECT_TRUE(Rig.Window.Destroyed);
}

// The music commands each frame event sends while music plays, and whether the music is
// held back after it.
TEST(FrameMusic, SuspensionFollowsTheWindow) {
    enum Event { Minimise, Restore, Deactivate, Activate, ActivateMinimised, MenuOpen, MenuClose };
    struct Step {
        const char* Name;
        Event What;
        const char* Sent;  // while music plays
        bool Suspended;
    };
    const Step steps[] = {
        {"minimised", Minimise, "pause zarn_mid", true},
        {"restored", Restore, "play zarn_mid notify", false},
        {"another window activated", Deactivate, "pause zarn_mid", true},
        {"activated again", Activate, "play zarn_mid notify", false},
        {"activated while minimised", ActivateMinimised, "pause zarn_mid", true},
        {"restored again", Restore, "play zarn_mid notify", false},
        {"menu opened", MenuOpen, "pause zarn_mid", true},
        {"another item selected", MenuOpen, "pause zarn_mid", true},
        {"menu closed", MenuClose, "play zarn_mid notify", false},
    };
    for (bool playing : {true, false}) {
        SCOPED_TRACE(playing ? "music playing" : "no music");
        FrameRig rig;
        rig.Start();
        if (playing) rig.StartGameAndWait();
        rig.Music.Commands.clear();
        for (const Step& s : steps) {
            SCOPED_TRACE(s.Name);
            switch (s.What) {
                case Minimise: rig.TheFrame.Size(SizeType::Minimised); break;
                case Restore: rig.TheFrame.Size(SizeType::Restored); break;
                case Deactivate: rig.TheFrame.Music().Activate(false, false); break;
                case Activate: rig.TheFrame.Music().Activate(true, false); break;
                case ActivateMinimised: rig.TheFrame.Music().Activate(true, true); break;
                case MenuOpen: rig.TheFrame.Music().MenuSelect(false); break;
                case MenuClose: rig.TheFrame.Music().MenuSelect(true); break;
            }
            EXPECT_EQ(rig.Music.Commands, playing ? std::vector<std::string>{s.Sent} : std::vector<std::string>{});
            EXPECT_EQ(rig.TheSession.Music.Suspended(), s.Suspended);
            rig.Music.Commands.clear();
        }
    }
}

TEST(FrameMusic, RestoreFitsTheFieldBeforeResuming) {
    FrameRig rig;
    rig.Start();
    rig.TheFrame.Size(SizeType::Minimised);
    rig.Window.Field = {};
    rig.TheFrame.Size(SizeType::Restored);
    EXPECT_EQ(rig.Window.Field, rig.FieldArea());
}

TEST(FrameMusic, CompletionNoticeRestartsOnlyOnSuccess) {
    const std::pair<uint32_t, std::vector<std::string>> cases[] = {
        {MciNotifySuccessful, Restart},
        {MciNotifySuperseded, {}},
        {MciNotifyAborted, {}},
        {MciNotifyFailure, {}},
    };
    for (const auto& [code, sent] : cases) {
        SCOPED_TRACE(code);
        FrameRig rig;
        rig.Start();
        rig.StartGameAndWait();
        rig.Music.Commands.clear();
        rig.TheFrame.Music().Notify(code);
        EXPECT_EQ(rig.Music.Commands, sent);
    }
}

// The device reports from its own thread, so a completion can be on its way while the
// music is being stopped; once it is stopped, the notice must not start it again.
TEST(FrameMusic, CompletionAfterTheMusicStoppedPlaysNothing) {
    FrameRig rig;
    rig.Start();
    rig.StartGameAndWait();
    rig.Command(3);  // a level change stops the music and ends the game
    rig.Music.Commands.clear();
    rig.TheFrame.Music().Notify(MciNotifySuccessful);
    EXPECT_TRUE(rig.Music.Commands.empty());
    EXPECT_FALSE(rig.TheSession.Music.Started());
}

// While the frame is minimised the music is paused, so a completion arriving then was
// posted before the pause: it must not start the music behind the minimised window.
// The restore plays on, and the device starts an ended piece from its beginning.
TEST(FrameMusic, CompletionWhileSuspendedWaitsForTheResume) {
    FrameRig rig;
    rig.Start();
    rig.StartGameAndWait();
    rig.TheFrame.Size(SizeType::Minimised);
    rig.Music.Commands.clear();
    rig.TheFrame.Music().Notify(MciNotifySuccessful);
    EXPECT_TRUE(rig.Music.Commands.empty());
    rig.TheFrame.Size(SizeType::Restored);
    EXPECT_EQ(rig.Music.Commands, (std::vector<std::string>{"play zarn_mid notify"}));
}

// A game may begin while another window is active or a menu is open; its music plays at
// once and, never having been paused, loops at its end like any other.
TEST(FrameMusic, MusicBegunWhileSuspendedLoopsAtItsEnd) {
    for (bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "a menu open" : "another window active");
        FrameRig rig;
        rig.Start();
        if (menu) {
            rig.TheFrame.Music().MenuSelect(false);
        } else {
            rig.TheFrame.Music().Activate(false, false);
        }
        rig.StartGameAndWait();
        ASSERT_TRUE(rig.TheSession.Music.Suspended());
        ASSERT_TRUE(rig.TheSession.Music.Started());
        rig.Music.Commands.clear();
        rig.TheFrame.Music().Notify(MciNotifySuccessful);
        EXPECT_EQ(rig.Music.Commands, Restart);
    }
}

TEST(FrameKeys, KeysArePassedToTheField) {
    FrameRig rig;
    rig.Start();
    rig.StartGameAndWait();
    const int32_t bottom = rig.Record().Rows - 1;
    rig.TheFrame.KeyDown('A', true);  // auto-repeat
    EXPECT_NE(rig.Record().Board[0][bottom], CellEmpty);
    rig.TheFrame.KeyDown('A', false);
    EXPECT_EQ(rig.Record().Board[0][bottom], CellEmpty);
    rig.RunUntilWaiting();
    rig.TheFrame.Char(';', false);
    EXPECT_EQ(rig.Record().Board[3][bottom], CellEmpty);
}

}  // namespace
}  // namespace zarn
