// The field window driven through its handlers: keys, clicks, dropped patterns, the
// pattern command, the right-click menu and destruction, with a fake clock for its timers.
#include "view/field_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/menus.h"
#include "platform/message_boxes.h"
#include "platform/testing/fake_canvas.h"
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
#include "store/load_settings.h"
#include "store/tests/temp_directory.h"
#include "view/tile_sheet.h"

namespace zarn {
namespace {

const std::string DataDir = ZARN_DATA_DIR;
const std::string FilesKey = "Software\\Brenfold\\ZarnGame\\Files";

// A copy of a board, to compare the record's with.
struct Cells {
    int32_t At[ColumnCount][MaxRows];
};

class FieldWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.Os = {&store, &menus, &boxes, &dialogs, &files, &system, &timers, &windows, &wave, &music};
        app.DataDirectory = DataDir;
        LoadSettings(app);  // a first run: ZARN.BMP from the data folder, Beginner
        timers.OnExpiry = [this](uint32_t id) { FieldTimer(field, id); };
        ASSERT_TRUE(FieldCreate(field));
        store.Writes.clear();
    }

    const FieldRecord& Record() const { return *FieldRecordOf(field); }

    void RunUntilWaiting() {
        for (int steps = 0; Record().ActiveTimer != 0; ++steps) {
            ASSERT_LT(steps, 10000) << "the game never waited";
            ASSERT_TRUE(timers.AdvanceToNextExpiry());
        }
        ASSERT_TRUE(GameInProgress(Record()));
    }
    // A new game that has filled its bottom row and waits for the player.
    void StartAndWait() {
        FieldCommand(field, 1);
        RunUntilWaiting();
    }
    // Sets the cell size and level the field is measured by, then resets it to them.
    void UseGeometry(int32_t cellSize, int32_t level) {
        app.CellSize = cellSize;
        app.Game.Level = level;
        app.Game.RowCount = LevelTable[level].RowCount;
        app.Game.InitialColourCount = LevelTable[level].InitialColourCount;
        FieldReset(field);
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

    testing::FakeRegistry store;
    testing::FakeMenus menus;
    testing::FakeMessageBoxes boxes;
    testing::FakeDialogs dialogs;
    testing::FakeFileDialogs files;
    testing::FakeSystem system;
    testing::FakeTimers timers;
    testing::FakeWindows windows;
    testing::FakeWavePlayer wave;
    testing::FakeMusicDevice music;
    App app;
    int closeRequests = 0;
    FieldWindow field{app, [this] { ++closeRequests; }};
};

// What one key event does to a game that waits: lift a column (and arm the conveyor), or nothing.
TEST_F(FieldWindowTest, KeyTable) {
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartAndWait();
        const FieldRecord before = Record();
        const size_t calls = timers.Calls.size();
        if (c.Message == Down) {
            FieldKeyDown(field, c.Code, false);
        } else {
            FieldChar(field, c.Code, false);
        }
        if (c.Column < 0) {
            EXPECT_TRUE(Same(Record(), before));
            EXPECT_EQ(timers.Calls.size(), calls);
        } else {
            EXPECT_TRUE(BoardIs(Lifted(before, c.Column)));
            EXPECT_EQ(Record().ActiveTimer, TimerFeed);
            EXPECT_TRUE(timers.IsArmed(TimerFeed));
            EXPECT_EQ(timers.PeriodOf(TimerFeed), 50u);
        }
    }
}

// One press of a key that sends a key code and then a character makes one lift: the
// first event arms the conveyor and the second finds a timer armed.
TEST_F(FieldWindowTest, KeysThatSendTwoEventsLiftOnce) {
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
                FieldChar(field, e.Code, false);
            } else {
                FieldKeyDown(field, e.Code, false);
            }
        }
        EXPECT_TRUE(BoardIs(Lifted(before, c.Column)));
        EXPECT_EQ(Record().ActiveTimer, TimerFeed);
    }
}

TEST_F(FieldWindowTest, HeldKeyLiftsOnceAndAgainOnlyWhenPressedAgain) {
    StartAndWait();
    FieldKeyDown(field, 'S', false);
    RunUntilWaiting();  // the conveyor has refilled the bottom row

    const FieldRecord waiting = Record();
    FieldKeyDown(field, 'S', true);  // the key is still down
    FieldChar(field, ';', true);
    EXPECT_TRUE(Same(Record(), waiting));

    FieldKeyDown(field, 'S', false);
    EXPECT_TRUE(BoardIs(Lifted(waiting, 1)));
}

TEST_F(FieldWindowTest, KeysDoNothingWithoutAGameOrWhileATimerIsArmed) {
    const FieldRecord idle = Record();
    FieldKeyDown(field, 'A', false);
    FieldChar(field, '+', false);
    EXPECT_TRUE(Same(Record(), idle));
    EXPECT_TRUE(timers.Calls.empty());

    FieldCommand(field, 1);  // the 500 ms before the first block
    const FieldRecord starting = Record();
    FieldKeyDown(field, 'A', false);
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

TEST_F(FieldWindowTest, MouseAreasAtTheirEdgePixels) {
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
                FieldReset(field);
                if (state != State::Idle) StartAndWait();
                if (state == State::Starting) FieldCommand(field, 1);
                if (state == State::Feeding) FieldKeyDown(field, 'D', false);
                const FieldRecord before = Record();
                const size_t calls = timers.Calls.size();

                FieldLeftButtonDown(field, static_cast<uint16_t>(x), static_cast<uint16_t>(y));

                Outcome want = state == State::Idle ? spot.WhenIdle
                               : state == State::Waiting ? spot.WhenWaiting
                                                         : Outcome::Nothing;
                if (want == Outcome::Nothing) {
                    EXPECT_TRUE(Same(Record(), before));
                    EXPECT_EQ(timers.Calls.size(), calls);
                } else if (want == Outcome::Start) {
                    EXPECT_EQ(Record().NextBlock, CellEmpty);
                    EXPECT_EQ(Record().ActiveTimer, TimerBegin);
                    EXPECT_TRUE(timers.IsArmed(TimerBegin));
                } else {
                    const int32_t column = static_cast<int32_t>(want) - static_cast<int32_t>(Outcome::Column0);
                    EXPECT_TRUE(BoardIs(Lifted(before, column)));
                    EXPECT_EQ(Record().ActiveTimer, TimerFeed);
                }
            }
        }
    }
}

TEST_F(FieldWindowTest, ClicksFarOutsideDoNothing) {
    StartAndWait();
    const FieldRecord before = Record();
    FieldLeftButtonDown(field, 65535, 65535);
    FieldLeftButtonDown(field, 100, 65535);
    FieldLeftButtonDown(field, 65535, 100);
    EXPECT_TRUE(Same(Record(), before));
}

TEST_F(FieldWindowTest, RightClickOpensTheMenuAtTheScreenPointInEveryState) {
    windows.Frame = {100, 50, 200, 300};
    FieldRightButtonUp(field, 10, 20);
    FieldCommand(field, 1);
    FieldRightButtonUp(field, 191, 255);
    ASSERT_EQ(menus.PopupsShown.size(), 2u);
    EXPECT_EQ(menus.PopupsShown[0].X, 110);
    EXPECT_EQ(menus.PopupsShown[0].Y, 70);
    EXPECT_EQ(menus.PopupsShown[1].X, 291);
    EXPECT_EQ(menus.PopupsShown[1].Y, 305);
}

// A pattern file that is not ZARN.BMP, to tell the sheets apart.
std::string ContrastPattern() { return DataDir + "/CONTRAST.BMP"; }

bool SameSheet(const std::optional<Bitmap>& a, const std::string& path) {
    SheetLoad load = ReadTileSheet(path, "");
    return a && load.Sheet && a->Pixels == load.Sheet->Pixels;
}

TEST_F(FieldWindowTest, PatternCommand) {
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
        app.TileSheetPath = "ZARN.BMP";
        ASSERT_TRUE(LoadTileSheet(app));
        StartAndWait();  // the game goes on whatever happens to the pattern
        const FieldRecord before = Record();
        boxes.Boxes.clear();
        files.Dialogs.clear();
        store.Writes.clear();
        windows.Invalidations = 0;
        files.Answers = {c.Picked};

        EXPECT_TRUE(FieldCommand(field, 11));

        ASSERT_EQ(files.Dialogs.size(), 1u);
        EXPECT_EQ(files.Dialogs[0].Title, "模様の変更");
        EXPECT_EQ(boxes.Texts(), c.Messages);
        if (!c.Messages.empty()) {
            EXPECT_EQ(boxes.Boxes[1].Owner, Owner::Field);
            EXPECT_EQ(boxes.Boxes[1].Style, MbOk);
            EXPECT_EQ(boxes.Boxes[1].Caption, "ZarnGame!");
        }
        EXPECT_TRUE(Same(Record(), before));
        EXPECT_EQ(windows.Invalidations, c.Changed ? 1 : 0);
        EXPECT_TRUE(SameSheet(app.TileSheet, c.Changed ? ContrastPattern() : DataDir + "/ZARN.BMP"));
        // The failed path stays as the one tried last; only a pattern that loaded is stored.
        EXPECT_EQ(app.TileSheetPath, c.Picked.value_or("ZARN.BMP"));
        if (c.Changed) {
            EXPECT_EQ(store.WrittenNames(), std::vector<std::string>{"BitmapFile1"});
            EXPECT_EQ(store.String(FilesKey, "BitmapFile1"), ContrastPattern());
        } else {
            EXPECT_TRUE(store.Writes.empty());
        }
    }
}

TEST_F(FieldWindowTest, DroppedPatternIsTheFirstFile) {
    StartAndWait();
    const FieldRecord before = Record();
    FieldDropFiles(field, {ContrastPattern(), DataDir + "/ZARN.BMP", DataDir + "/MARDEN.MID"});

    EXPECT_TRUE(boxes.Boxes.empty());
    EXPECT_TRUE(SameSheet(app.TileSheet, ContrastPattern()));
    EXPECT_EQ(windows.Invalidations, 1);
    EXPECT_EQ(store.String(FilesKey, "BitmapFile1"), ContrastPattern());
    EXPECT_TRUE(Same(Record(), before));

    FieldDropFiles(field, {});
    EXPECT_EQ(windows.Invalidations, 1);
    EXPECT_EQ(store.Writes.size(), 1u);
}

// A name too long for the path buffer is refused whole: cut to 255 bytes it would name
// another file, here a pattern that loads.
TEST_F(FieldWindowTest, DroppedNameTooLongForThePathBufferIsRefusedNotCut) {
    testing::TempDirectory folder;
    std::string name = folder.Path + "/";
    name += std::string(PathBufferSize - 1 - name.size() - 4, 'p') + ".BMP";
    ASSERT_EQ(name.size(), 255u);
    std::filesystem::copy_file(ContrastPattern(), name);

    for (const std::string& tooLong : {name + "X", name + std::string(45, 'X')}) {
        SCOPED_TRACE(tooLong.size());
        boxes.Boxes.clear();
        FieldDropFiles(field, {tooLong});
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"ファイルがオープンできません。", "模様を変更できません。"}));
        EXPECT_TRUE(SameSheet(app.TileSheet, DataDir + "/ZARN.BMP"));
        EXPECT_EQ(app.TileSheetPath, tooLong);
        EXPECT_EQ(windows.Invalidations, 0);
        EXPECT_TRUE(store.Writes.empty());
    }

    boxes.Boxes.clear();
    FieldDropFiles(field, {name});  // 255 bytes still fit
    EXPECT_TRUE(boxes.Boxes.empty());
    EXPECT_TRUE(SameSheet(app.TileSheet, name));
    EXPECT_EQ(store.String(FilesKey, "BitmapFile1"), name);
}

TEST_F(FieldWindowTest, TimerThatCannotBeArmedAsksForARetry) {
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
        FieldReset(field);
        boxes.Boxes.clear();
        timers.RefuseArms = c.Refusals;
        boxes.Answers = c.Answers;

        FieldCommand(field, 1);

        ASSERT_EQ(boxes.Boxes.size(), c.Answers.size());
        for (const auto& box : boxes.Boxes) {
            EXPECT_EQ(box.Text, "タイマーを使用できません");
            EXPECT_EQ(box.Owner, Owner::Field);
            EXPECT_EQ(box.Style, MbRetryCancel | MbIconExclamation);
            EXPECT_EQ(box.Caption, "ZarnGame!");
        }
        EXPECT_EQ(timers.IsArmed(TimerBegin), c.Armed);
        // Either way the game counts as begun: keys and clicks wait for a timer that may
        // never come, and only a new start gets it going.
        EXPECT_EQ(Record().ActiveTimer, TimerBegin);
        FieldKeyDown(field, 'A', false);
        EXPECT_EQ(Record().ActiveTimer, TimerBegin);
        FieldCommand(field, 1);
        RunUntilWaiting();
        EXPECT_EQ(Record().ActiveTimer, 0u);
    }
}

TEST_F(FieldWindowTest, DestroyCancelsTheArmedTimerAndReleasesTheSheet) {
    StartAndWait();
    FieldKeyDown(field, 'A', false);
    ASSERT_TRUE(timers.IsArmed(TimerFeed));

    FieldDestroy(field);

    EXPECT_EQ(timers.ArmedCount(), 0u);
    EXPECT_EQ(FieldRecordOf(field), nullptr);
    EXPECT_FALSE(app.TileSheet.has_value());
    // Late events find no record and do nothing: the desktop hands every one of them on.
    const std::string sheet = app.TileSheetPath;
    testing::RecordingCanvas canvas;
    FieldTimer(field, TimerFeed);
    FieldKeyDown(field, 'A', false);
    FieldChar(field, 'a', false);
    FieldLeftButtonDown(field, 40, 40);
    FieldRightButtonUp(field, 40, 40);
    FieldPaint(field, canvas);
    FieldDropFiles(field, {DataDir + "/CONTRAST.BMP"});
    EXPECT_EQ(timers.ArmedCount(), 0u);
    EXPECT_TRUE(menus.PopupsShown.empty());
    EXPECT_TRUE(canvas.Copies.empty());
    EXPECT_EQ(app.TileSheetPath, sheet);
    EXPECT_FALSE(app.TileSheet.has_value());
    EXPECT_TRUE(FieldQueryEnd(field));
}

}  // namespace
}  // namespace zarn
