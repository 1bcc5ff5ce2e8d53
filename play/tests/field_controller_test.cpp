// The controller driven through its handlers: keys, clicks, dropped patterns, the
// pattern command, the right-click menu and destruction, with a fake clock for its timers.
#include "play/field_controller.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/menus.h"
#include "platform/message_boxes.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/fake_file_dialogs.h"
#include "platform/testing/fake_menus.h"
#include "platform/testing/fake_message_boxes.h"
#include "platform/testing/fake_music_device.h"
#include "platform/testing/fake_registry.h"
#include "platform/testing/fake_system.h"
#include "platform/testing/fake_timers.h"
#include "platform/testing/fake_wave_player.h"
#include "platform/testing/fake_windows.h"
#include "platform/virtual_keys.h"
#include "play/pattern_file.h"
#include "play/pattern_read.h"
#include "store/load_settings.h"
#include "store/tests/temp_directory.h"

namespace zarn {
namespace {

const std::string DataDir = ZARN_DATA_DIR;
const std::string FilesKey = "Software\\Brenfold\\ZarnGame\\Files";

// A copy of a board, to compare the record's with.
struct Cells {
    int32_t At[ColumnCount][MaxRows];
};

class FieldControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TheSession.Os = {&Store, &Menus, &Boxes, &Dialogs, &Files, &System, &Timers, &Windows, &Wave, &Music};
        TheSession.Paths.DataDirectory = DataDir;
        LoadSettings(TheSession);  // a first run: ZARN.BMP from the data folder, Beginner
        Timers.Events.OnField = [this](uint32_t id) { Field->Timer(id); };
        Field = FieldController::Create(TheSession);
        ASSERT_TRUE(Field);
        Store.Writes.clear();
    }

    const FieldRecord& Record() const { return Field->Record(); }

    void RunUntilWaiting() {
        for (int steps = 0; Record().ActiveTimer != 0; ++steps) {
            ASSERT_LT(steps, 10000) << "the game never waited";
            ASSERT_TRUE(Timers.AdvanceToNextExpiry());
        }
        ASSERT_TRUE(GameInProgress(Record()));
    }
    // A new game that has filled its bottom row and waits for the player.
    void StartAndWait() {
        Field->HandleCommand(Command::Start);
        RunUntilWaiting();
    }
    // Sets the cell size and level the field is measured by, then resets it to them.
    void UseGeometry(int32_t cellSize, int32_t level) {
        TheSession.Look.CellSize = cellSize;
        TheSession.Game.Level = level;
        TheSession.Game.RowCount = LevelRules[level].RowCount;
        TheSession.Game.InitialColourCount = LevelRules[level].InitialColourCount;
        Field->Clear();
    }

    // The board of `before` with `column` lifted by one cell.
    static Cells Lifted(const FieldRecord& before, int32_t column) {
        Cells after;
        std::memcpy(after.At, before.Board, sizeof(after.At));
        for (int32_t row = 0; row < before.Rows - 1; ++row) after.At[column][row] = before.Board[column][row + 1];
        after.At[column][before.Rows - 1] = CellEmpty;
        return after;
    }
    bool BoardIs(const Cells& want) const { return std::memcmp(Record().Board, want.At, sizeof(want.At)) == 0; }
    static bool Same(const FieldRecord& a, const FieldRecord& b) { return std::memcmp(&a, &b, sizeof(FieldRecord)) == 0; }

    testing::FakeRegistry Store;
    testing::FakeMenus Menus;
    testing::FakeMessageBoxes Boxes;
    testing::FakeDialogs Dialogs;
    testing::FakeFileDialogs Files;
    testing::FakeSystem System;
    testing::FakeTimers Timers;
    testing::FakeWindows Windows;
    testing::FakeWavePlayer Wave;
    testing::FakeMusicDevice Music;
    Session TheSession;
    std::unique_ptr<FieldController> Field;
};

// What one key event does to a game that waits: lift a column (and arm the conveyor), or nothing.
TEST_F(FieldControllerTest, KeyTable) {
    enum Kind { Down, Typed };
    struct Case {
        const char* Name;
        Kind Message;
        uint32_t Code;
        int32_t Column;  // -1: nothing
    };
    const Case cases[] = {
        {"A", Down, 'A', 0}, {"S", Down, 'S', 1}, {"D", Down, 'D', 2}, {"F", Down, 'F', 3},
        {"J", Down, 'J', 0}, {"K", Down, 'K', 1}, {"L", Down, 'L', 2}, {"; typed", Typed, ';', 3},
        {"keypad 4", Down, VkNumpad4, 0}, {"keypad 5", Down, VkNumpad5, 1}, {"keypad 6", Down, VkNumpad6, 2},
        {"keypad +", Down, VkAdd, 3}, {"+ typed", Typed, '+', 3},
        // Letters count by key code only: typed letters, upper or lower case, do nothing.
        {"A typed", Typed, 'A', -1}, {"a typed", Typed, 'a', -1}, {"s typed", Typed, 's', -1},
        // The semicolon and plus keys count by what they type, not by their key codes.
        {"; key code", Down, 0xBA, -1}, {"=+ key code", Down, 0xBB, -1}, {"; as a key code", Down, ';', -1},
        {"+ as a key code", Down, '+', -1},
        {"G", Down, 'G', -1}, {"keypad 1 (0x61, a lower-case a)", Down, 0x61, -1}, {"keypad 7", Down, 0x67, -1},
        {"keypad -", Down, 0x6D, -1}, {"Return", Down, VkReturn, -1}, {"Escape", Down, VkEscape, -1},
        {"4 typed", Typed, '4', -1}, {"j typed", Typed, 'j', -1},
        {"= typed (the unshifted plus key)", Typed, '=', -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartAndWait();
        const FieldRecord before = Record();
        const size_t calls = Timers.Calls.size();
        if (c.Message == Down) {
            Field->KeyDown(c.Code, false);
        } else {
            Field->Char(c.Code, false);
        }
        if (c.Column < 0) {
            EXPECT_TRUE(Same(Record(), before));
            EXPECT_EQ(Timers.Calls.size(), calls);
        } else {
            EXPECT_TRUE(BoardIs(Lifted(before, c.Column)));
            EXPECT_EQ(ArmedTimer(Record()), GameTimer::Feed);
            EXPECT_TRUE(Timers.IsArmed(TimerNumber(GameTimer::Feed)));
            EXPECT_EQ(Timers.PeriodOf(TimerNumber(GameTimer::Feed)), 50u);
        }
    }
}

// One press of a key that sends a key code and then a character makes one lift: the
// first event arms the conveyor and the second finds a timer armed.
TEST_F(FieldControllerTest, KeysThatSendTwoEventsLiftOnce) {
    struct Event {
        bool Typed;
        uint32_t Code;
    };
    struct Case {
        const char* Name;
        std::vector<Event> Events;
        int32_t Column;
    };
    const Case cases[] = {
        {"keypad plus", {{false, VkAdd}, {true, '+'}}, 3},
        {"Shift+A: the key code of A, then a typed A", {{false, 'A'}, {true, 'A'}}, 0},
        {"Shift+; types + on some layouts", {{false, 0xBA}, {true, '+'}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartAndWait();
        const FieldRecord before = Record();
        for (const Event& e : c.Events) {
            if (e.Typed) {
                Field->Char(e.Code, false);
            } else {
                Field->KeyDown(e.Code, false);
            }
        }
        EXPECT_TRUE(BoardIs(Lifted(before, c.Column)));
        EXPECT_EQ(ArmedTimer(Record()), GameTimer::Feed);
    }
}

TEST_F(FieldControllerTest, HeldKeyLiftsOnceAndAgainOnlyWhenPressedAgain) {
    StartAndWait();
    Field->KeyDown('S', false);
    RunUntilWaiting();  // the conveyor has refilled the bottom row

    const FieldRecord waiting = Record();
    Field->KeyDown('S', true);  // the key is still down
    Field->Char(';', true);
    EXPECT_TRUE(Same(Record(), waiting));

    Field->KeyDown('S', false);
    EXPECT_TRUE(BoardIs(Lifted(waiting, 1)));
}

TEST_F(FieldControllerTest, KeysDoNothingWithoutAGameOrWhileATimerIsArmed) {
    const FieldRecord idle = Record();
    Field->KeyDown('A', false);
    Field->Char('+', false);
    EXPECT_TRUE(Same(Record(), idle));
    EXPECT_TRUE(Timers.Calls.empty());

    Field->HandleCommand(Command::Start);  // the 500 ms before the first block
    const FieldRecord starting = Record();
    Field->KeyDown('A', false);
    EXPECT_TRUE(Same(Record(), starting));
}

enum class Outcome { Nothing, Start, Column0, Column1, Column2, Column3 };

// A click point in terms of the cell size s and the row count r: x = Xs·s + Xp and
// y = (Ys + (FromRows ? r : 0))·s + Yp.
struct Spot {
    const char* Name;
    int32_t Xs, Xp;
    bool FromRows;
    int32_t Ys, Yp;
    Outcome WhenIdle;
    Outcome WhenWaiting;
};

const Spot Spots[] = {
    // The start tile, drawn at x 5s..6s-1, y rs..(r+1)s-1, answers from one pixel in to its far edges.
    {"start tile, first pixel it answers", 5, 1, true, 0, 1, Outcome::Start, Outcome::Nothing},
    {"start tile, last pixel it answers", 6, -1, true, 1, 0, Outcome::Start, Outcome::Nothing},
    {"start tile, its left column of pixels", 5, 0, true, 0, 1, Outcome::Nothing, Outcome::Nothing},
    {"start tile, its top row of pixels", 5, 1, true, 0, 0, Outcome::Nothing, Outcome::Start},
    {"below the start tile", 5, 1, true, 1, 1, Outcome::Nothing, Outcome::Nothing},
    // While a game waits the start tile sits one row higher and the next block below it.
    {"restart tile, first pixel it answers", 5, 1, true, -1, 1, Outcome::Nothing, Outcome::Start},
    {"restart tile, its top row of pixels", 5, 1, true, -1, 0, Outcome::Nothing, Outcome::Nothing},
    {"restart tile, its left column of pixels", 5, 0, true, -1, 1, Outcome::Nothing, Outcome::Nothing},
    {"next block, far corner", 6, -1, true, 1, -1, Outcome::Start, Outcome::Nothing},
    // The column band: s ≤ x < 5s, s ≤ y ≤ (r+1)s.
    {"column 0, top-left pixel", 1, 0, false, 1, 0, Outcome::Nothing, Outcome::Column0},
    {"column 0, right edge", 2, -1, false, 1, 0, Outcome::Nothing, Outcome::Column0},
    {"column 1, left edge", 2, 0, true, 0, 0, Outcome::Nothing, Outcome::Column1},
    {"column 2, middle", 3, 5, true, -1, 5, Outcome::Nothing, Outcome::Column2},
    {"column 3 on the bottom wall's top row", 5, -1, true, 1, 0, Outcome::Nothing, Outcome::Column3},
    {"bottom wall, second row", 4, 0, true, 1, 1, Outcome::Nothing, Outcome::Nothing},
    {"left wall", 1, -1, false, 1, 0, Outcome::Nothing, Outcome::Nothing},
    {"top wall", 1, 0, false, 1, -1, Outcome::Nothing, Outcome::Nothing},
    {"right wall", 5, 1, false, 1, 0, Outcome::Nothing, Outcome::Nothing},
    {"top-left corner", 0, 0, false, 0, 0, Outcome::Nothing, Outcome::Nothing},
};

TEST_F(FieldControllerTest, MouseAreasAtTheirEdgePixels) {
    struct Geometry {
        int32_t CellSize;
        int32_t Level;
    };
    enum class State { Idle, Waiting, Starting, Feeding };
    const std::pair<State, const char*> states[] = {
        {State::Idle, "no game"},
        {State::Waiting, "waiting"},
        {State::Starting, "the 500 ms after a start"},
        {State::Feeding, "a conveyor step"},
    };
    for (const Geometry g : {Geometry{32, 0}, Geometry{64, 2}, Geometry{48, 1}}) {
        UseGeometry(g.CellSize, g.Level);
        const int32_t s = g.CellSize, r = Record().Rows;
        for (const auto& [state, stateName] : states) {
            for (const Spot& spot : Spots) {
                const int32_t x = spot.Xs * s + spot.Xp;
                const int32_t y = (spot.Ys + (spot.FromRows ? r : 0)) * s + spot.Yp;
                SCOPED_TRACE(::testing::Message() << "cell " << s << ", " << stateName << ", " << spot.Name << " ("
                                                  << x << ", " << y << ")");
                Field->Clear();
                if (state != State::Idle) StartAndWait();
                if (state == State::Starting) Field->HandleCommand(Command::Start);
                if (state == State::Feeding) Field->KeyDown('D', false);
                const FieldRecord before = Record();
                const size_t calls = Timers.Calls.size();

                Field->LeftButtonDown(x, y);

                Outcome want = state == State::Idle ? spot.WhenIdle
                               : state == State::Waiting ? spot.WhenWaiting
                                                         : Outcome::Nothing;
                if (want == Outcome::Nothing) {
                    EXPECT_TRUE(Same(Record(), before));
                    EXPECT_EQ(Timers.Calls.size(), calls);
                } else if (want == Outcome::Start) {
                    EXPECT_EQ(Record().NextBlock, CellEmpty);
                    EXPECT_EQ(ArmedTimer(Record()), GameTimer::Begin);
                    EXPECT_TRUE(Timers.IsArmed(TimerNumber(GameTimer::Begin)));
                } else {
                    const int32_t column = static_cast<int32_t>(want) - static_cast<int32_t>(Outcome::Column0);
                    EXPECT_TRUE(BoardIs(Lifted(before, column)));
                    EXPECT_EQ(ArmedTimer(Record()), GameTimer::Feed);
                }
            }
        }
    }
}

TEST_F(FieldControllerTest, ClicksFarOutsideDoNothing) {
    StartAndWait();
    const FieldRecord before = Record();
    Field->LeftButtonDown(65535, 65535);
    Field->LeftButtonDown(100, 65535);
    Field->LeftButtonDown(65535, 100);
    EXPECT_TRUE(Same(Record(), before));
}

// A click carries its coordinates as two unsigned 16-bit words, so a coordinate beyond
// them wraps: -1 is far to the right, 65536 + x is x.
TEST_F(FieldControllerTest, ClickCoordinatesWrapAsUnsigned16BitWords) {
    const int32_t s = TheSession.Look.CellSize, r = Record().Rows;
    const struct {
        const char* Name;
        bool Waiting;
        int32_t X, Y;
        Outcome Want;
    } cases[] = {
        {"x -1 on the start tile's band", false, -1, r * s + 1, Outcome::Start},
        {"x past 65535 onto the start tile", false, 65536 + 5 * s + 1, r * s + 1, Outcome::Start},
        {"both past 65535 onto column 0", true, 65536 + s + 8, 65536 + s + 8, Outcome::Column0},
        {"y -1 above column 0", true, s + 8, -1, Outcome::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Field->Clear();
        if (c.Waiting) StartAndWait();
        const FieldRecord before = Record();
        Field->LeftButtonDown(c.X, c.Y);
        if (c.Want == Outcome::Start) {
            EXPECT_EQ(ArmedTimer(Record()), GameTimer::Begin);
        } else if (c.Want == Outcome::Column0) {
            EXPECT_TRUE(BoardIs(Lifted(before, 0)));
        } else {
            EXPECT_TRUE(Same(Record(), before));
        }
    }
}

TEST_F(FieldControllerTest, RightClickOpensTheMenuAtTheScreenPointInEveryState) {
    Windows.Frame = {100, 50, 200, 300};
    Field->RightButtonUp(10, 20);
    Field->HandleCommand(Command::Start);
    Field->RightButtonUp(191, 255);
    ASSERT_EQ(Menus.PopupsShown.size(), 2u);
    EXPECT_EQ(Menus.PopupsShown[0].X, 110);
    EXPECT_EQ(Menus.PopupsShown[0].Y, 70);
    EXPECT_EQ(Menus.PopupsShown[1].X, 291);
    EXPECT_EQ(Menus.PopupsShown[1].Y, 305);
}

// A pattern file that is not ZARN.BMP, to tell the sheets apart.
std::string ContrastPattern() { return DataDir + "/CONTRAST.BMP"; }

bool SameSheet(const std::optional<Bitmap>& a, const std::string& path) {
    SheetLoad load = ReadTileSheet(path, "");
    return a && load.Sheet && a->Pixels == load.Sheet->Pixels;
}

TEST_F(FieldControllerTest, PatternCommand) {
    const std::string missing = DataDir + "/GONE.BMP";
    struct Case {
        const char* Name;
        std::optional<std::string> Picked;
        std::vector<std::string> Messages;
        bool Changed;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, {}, false},
        {"a file that does not load", missing, {"ファイルがオープンできません。", "模様を変更できません。"}, false},
        {"a pattern", ContrastPattern(), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TheSession.Paths.TileSheetPath = "ZARN.BMP";
        ASSERT_TRUE(LoadTileSheet(TheSession.Os, TheSession.Paths, TheSession.Options, TheSession.Look));
        StartAndWait();  // the game goes on whatever happens to the pattern
        const FieldRecord before = Record();
        Boxes.Boxes.clear();
        Files.Dialogs.clear();
        Store.Writes.clear();
        Windows.Invalidations = 0;
        Files.Answers = {c.Picked};

        EXPECT_TRUE(Field->HandleCommand(Command::Pattern));

        ASSERT_EQ(Files.Dialogs.size(), 1u);
        EXPECT_EQ(Files.Dialogs[0].Title, "模様の変更");
        EXPECT_EQ(Boxes.Texts(), c.Messages);
        if (!c.Messages.empty()) {
            EXPECT_EQ(Boxes.Boxes[1].Owner, Owner::Field);
            EXPECT_EQ(Boxes.Boxes[1].Style, MbOk);
            EXPECT_EQ(Boxes.Boxes[1].Caption, "ZarnGame!");
        }
        EXPECT_TRUE(Same(Record(), before));
        EXPECT_EQ(Windows.Invalidations, c.Changed ? 1 : 0);
        EXPECT_TRUE(SameSheet(TheSession.Look.TileSheet, c.Changed ? ContrastPattern() : DataDir + "/ZARN.BMP"));
        // The failed path stays as the one tried last; only a pattern that loaded is
        // stored, a shipped one by its bare name.
        EXPECT_EQ(TheSession.Paths.TileSheetPath, c.Changed ? "CONTRAST.BMP" : c.Picked.value_or("ZARN.BMP"));
        if (c.Changed) {
            EXPECT_EQ(Store.WrittenNames(), std::vector<std::string>{"BitmapFile1"});
            EXPECT_EQ(Store.String(FilesKey, "BitmapFile1"), "CONTRAST.BMP");
        } else {
            EXPECT_TRUE(Store.Writes.empty());
        }
    }
}

TEST_F(FieldControllerTest, DroppedPatternIsTheFirstFile) {
    StartAndWait();
    const FieldRecord before = Record();
    Field->DropFiles({ContrastPattern(), DataDir + "/ZARN.BMP", DataDir + "/MARDEN.MID"});

    EXPECT_TRUE(Boxes.Boxes.empty());
    EXPECT_TRUE(SameSheet(TheSession.Look.TileSheet, ContrastPattern()));
    EXPECT_EQ(Windows.Invalidations, 1);
    EXPECT_EQ(Store.String(FilesKey, "BitmapFile1"), "CONTRAST.BMP");
    EXPECT_TRUE(Same(Record(), before));

    Field->DropFiles({});
    EXPECT_EQ(Windows.Invalidations, 1);
    EXPECT_EQ(Store.Writes.size(), 1u);
}

// A pattern picked or dropped from the data folder, however the path reaches it, is
// stored by its bare name, which finds it from anywhere and after the install has moved;
// a file elsewhere keeps its path, and so does a shipped one whose bare name would find
// another file of that name in the current folder.
TEST_F(FieldControllerTest, APatternFromTheDataFolderIsStoredByItsBareName) {
    testing::TempDirectory folder;
    std::filesystem::create_directory_symlink(std::filesystem::canonical(DataDir), folder / "linked");
    std::filesystem::create_directory(folder / "here");
    std::filesystem::copy_file(ContrastPattern(), folder / "CONTRAST.BMP");
    std::filesystem::copy_file(DataDir + "/ZARN.BMP", folder / "here/CONTRAST.BMP");
    const std::string dataName = std::filesystem::path(DataDir).filename().string();
    struct Case {
        const char* Name;
        std::string Picked;
        std::string Stored;
        std::string Folder;  // the current one; empty: as it is
    };
    const Case cases[] = {
        {"the data folder's file", ContrastPattern(), "CONTRAST.BMP", ""},
        {"through a link to the data folder", folder / "linked/CONTRAST.BMP", "CONTRAST.BMP", ""},
        {"with .. steps", DataDir + "/../" + dataName + "/./CONTRAST.BMP", "CONTRAST.BMP", ""},
        {"a copy elsewhere", folder / "CONTRAST.BMP", folder / "CONTRAST.BMP", ""},
        {"a file of that name in the current folder", ContrastPattern(), ContrastPattern(), folder / "here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::filesystem::path before = std::filesystem::current_path();
        if (!c.Folder.empty()) std::filesystem::current_path(c.Folder);
        for (bool dropped : {false, true}) {
            TheSession.Paths.TileSheetPath = "ZARN.BMP";
            Store.Writes.clear();
            if (dropped) {
                Field->DropFiles({c.Picked});
            } else {
                Files.Answers = {c.Picked};
                Field->HandleCommand(Command::Pattern);
            }
            EXPECT_TRUE(Boxes.Boxes.empty()) << dropped;
            EXPECT_EQ(Store.String(FilesKey, "BitmapFile1"), c.Stored) << dropped;
            EXPECT_EQ(TheSession.Paths.TileSheetPath, c.Stored) << dropped;
            EXPECT_TRUE(SameSheet(TheSession.Look.TileSheet, ContrastPattern())) << dropped;
        }
        std::filesystem::current_path(before);
    }
}

// A name too long for the path buffer is refused whole: cut to 255 bytes it would name
// another file, here a pattern that loads.
TEST_F(FieldControllerTest, DroppedNameTooLongForThePathBufferIsRefusedNotCut) {
    testing::TempDirectory folder;
    std::string name = folder.Path + "/";
    name += std::string(PathBufferSize - 1 - name.size() - 4, 'p') + ".BMP";
    ASSERT_EQ(name.size(), 255u);
    std::filesystem::copy_file(ContrastPattern(), name);

    for (const std::string& tooLong : {name + "X", name + std::string(45, 'X')}) {
        SCOPED_TRACE(tooLong.size());
        Boxes.Boxes.clear();
        Field->DropFiles({tooLong});
        EXPECT_EQ(Boxes.Texts(), (std::vector<std::string>{"ファイルがオープンできません。", "模様を変更できません。"}));
        EXPECT_TRUE(SameSheet(TheSession.Look.TileSheet, DataDir + "/ZARN.BMP"));
        EXPECT_EQ(TheSession.Paths.TileSheetPath, tooLong);
        EXPECT_EQ(Windows.Invalidations, 0);
        EXPECT_TRUE(Store.Writes.empty());
    }

    Boxes.Boxes.clear();
    Field->DropFiles({name});  // 255 bytes still fit
    EXPECT_TRUE(Boxes.Boxes.empty());
    EXPECT_TRUE(SameSheet(TheSession.Look.TileSheet, name));
    EXPECT_EQ(Store.String(FilesKey, "BitmapFile1"), name);
}

TEST_F(FieldControllerTest, TimerThatCannotBeArmedAsksForARetry) {
    struct Case {
        const char* Name;
        int Refusals;
        std::deque<int32_t> Answers;
        bool Armed;
    };
    const Case cases[] = {
        {"retried until it arms", 2, {IdRetry, IdRetry}, true},
        {"given up", 1, {IdCancel}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Field->Clear();
        Boxes.Boxes.clear();
        Timers.RefuseArms = c.Refusals;
        Boxes.Answers = c.Answers;

        Field->HandleCommand(Command::Start);

        ASSERT_EQ(Boxes.Boxes.size(), c.Answers.size());
        for (const auto& box : Boxes.Boxes) {
            EXPECT_EQ(box.Text, "タイマーを使用できません");
            EXPECT_EQ(box.Owner, Owner::Field);
            EXPECT_EQ(box.Style, MbRetryCancel | MbIconExclamation);
            EXPECT_EQ(box.Caption, "ZarnGame!");
        }
        EXPECT_EQ(Timers.IsArmed(TimerNumber(GameTimer::Begin)), c.Armed);
        // Either way the game counts as begun: keys and clicks wait for a timer that may
        // never come, and only a new start gets it going.
        EXPECT_EQ(ArmedTimer(Record()), GameTimer::Begin);
        Field->KeyDown('A', false);
        EXPECT_EQ(ArmedTimer(Record()), GameTimer::Begin);
        Field->HandleCommand(Command::Start);
        RunUntilWaiting();
        EXPECT_EQ(Record().ActiveTimer, 0u);
    }
}

// The platform's timer numbers are shared with others: a number that names no game timer,
// also one whose low bits name the armed one, runs no step.
TEST_F(FieldControllerTest, TimerNumbersThatNameNoGameTimerDoNothing) {
    StartAndWait();
    Field->KeyDown('A', false);
    ASSERT_EQ(ArmedTimer(Record()), GameTimer::Feed);
    const FieldRecord before = Record();
    const size_t calls = Timers.Calls.size();
    for (uint32_t number : {0u, 6u, 16u, 0x102u, 0x10002u, 0xFFFFFFFFu}) Field->Timer(number);
    EXPECT_TRUE(Same(Record(), before));
    EXPECT_EQ(Timers.Calls.size(), calls);
}

TEST_F(FieldControllerTest, DestroyCancelsTheArmedTimerAndReleasesTheSheet) {
    StartAndWait();
    Field->KeyDown('A', false);
    ASSERT_TRUE(Timers.IsArmed(TimerNumber(GameTimer::Feed)));

    Field.reset();

    EXPECT_EQ(Timers.ArmedCount(), 0u);
    EXPECT_FALSE(TheSession.Look.TileSheet.has_value());
}

}  // namespace
}  // namespace zarn
